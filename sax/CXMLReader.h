#pragma once
// The reader: a small, non-validating, byte-oriented XML reader. It skips
// declarations, comments and processing instructions, hands a CDATA
// section on as text with each '&' written as "&amp;", leaves references
// undecoded, and reports every syntax error as fatalError.

#include "sax/NamespaceContexts.h"
#include "sax/interfaces/IXMLReader.h"

namespace CMFPDOM_TolvicNet_R2 {

namespace sax = rezaz_GrendTolvicNet_R1::sax;

class CXMLReader final : public sax::IXMLReader {
public:
    CXMLReader(boost::shared_ptr<sax::IContentHandler> contentHandler,
               boost::shared_ptr<sax::IErrorHandler> errorHandler);

    boost::shared_ptr<sax::IContentHandler> getContentHandler() override { return contentHandler_; }
    boost::shared_ptr<sax::IErrorHandler> getErrorHandler() override { return errorHandler_; }
    bool parse(const DOMString& text) override;
    bool parse(std::istream& in) override;
    bool parse(boost::shared_ptr<sax::IInputStream> input) override;
    void setContentHandler(boost::shared_ptr<sax::IContentHandler> handler) override {
        contentHandler_ = std::move(handler);
    }
    void setErrorHandler(boost::shared_ptr<sax::IErrorHandler> handler) override {
        errorHandler_ = std::move(handler);
    }

private:
    boost::shared_ptr<sax::IContentHandler> contentHandler_;
    boost::shared_ptr<sax::IErrorHandler> errorHandler_;
    NamespaceContexts contexts_;
};

} // namespace CMFPDOM_TolvicNet_R2
