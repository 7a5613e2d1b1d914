/*
 * Wraps a text or a standard stream as an input object and passes it to the one parse overload
 * that does the work. That overload runs a DocumentParser over the input with the current handlers
 * and the reader's own namespace contexts, which stay with the reader between runs. Readers from
 * createXMLReader start with default handlers, because parse dereferences both without a null
 * check.
 */
#include "sax/CXMLReader.h"

#include "sax/DefaultHandlers.h"
#include "sax/DocumentParser.h"
#include "sax/IstreamInputStream.h"
#include "sax/StringInputStream.h"

#include <boost/make_shared.hpp>

namespace CMFPDOM_TolvicNet_R2 {

CXMLReader::CXMLReader(boost::shared_ptr<sax::IContentHandler> contentHandler,
                       boost::shared_ptr<sax::IErrorHandler> errorHandler)
    : contentHandler_(std::move(contentHandler)), errorHandler_(std::move(errorHandler)) {}

bool CXMLReader::parse(const DOMString& text) {
    return parse(boost::make_shared<StringInputStream>(text));
}

bool CXMLReader::parse(std::istream& in) {
    return parse(boost::make_shared<IstreamInputStream>(in));
}

bool CXMLReader::parse(boost::shared_ptr<sax::IInputStream> input) {
    // The handlers stay alive for the whole run even if one replaces itself.
    const auto content = contentHandler_;
    const auto errors = errorHandler_;
    // A string input gets a parser instantiated for its concrete type; any other input is read
    // through the interface.
    if (auto* string = dynamic_cast<StringInputStream*>(input.get()))
        return DocumentParser<StringInputStream>(*string, *content, *errors, contexts_).run();
    return DocumentParser<sax::IInputStream>(*input, *content, *errors, contexts_).run();
}

} // namespace CMFPDOM_TolvicNet_R2

namespace rezaz_GrendTolvicNet_R1::sax {

boost::shared_ptr<IXMLReader> createXMLReader() {
    return boost::make_shared<CMFPDOM_TolvicNet_R2::CXMLReader>(
        boost::make_shared<CMFPDOM_TolvicNet_R2::DefaultContentHandler>(),
        boost::make_shared<CMFPDOM_TolvicNet_R2::DefaultErrorHandler>());
}

} // namespace rezaz_GrendTolvicNet_R1::sax
