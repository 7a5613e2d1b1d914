#include "sax/CXMLReader.h"

#include "sax/BuilderEvents.h"
#include "sax/DefaultHandlers.h"
#include "sax/DocumentParser.h"
#include "sax/IstreamInputStream.h"
#include "sax/ReaderEvents.h"
#include "sax/StringInputStream.h"

#include <boost/make_shared.hpp>

namespace CMFPDOM_TolvicNet_R2 {

namespace {

template <class Events>
bool run(sax::IInputStream& input, Events& events, NamespaceContexts& contexts) {
    if (auto* string = dynamic_cast<StringInputStream*>(&input))
        return DocumentParser<StringInputStream, Events>(*string, events, contexts).run();
    return DocumentParser<sax::IInputStream, Events>(input, events, contexts).run();
}

} // namespace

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
    // The builder's pair, which a load installs, is driven without a
    // virtual call per event: the builder's error handler throws at the
    // first error, so the reader never recovers under it.
    auto* builder = dynamic_cast<CContentHandler*>(content.get());
    auto* strict = dynamic_cast<CErrorHandler*>(errors.get());
    if (builder && strict) {
        BuilderEvents events(*builder, *strict);
        return run(*input, events, contexts_);
    }
    ReaderEvents events(*content, *errors);
    return run(*input, events, contexts_);
}

} // namespace CMFPDOM_TolvicNet_R2

namespace rezaz_GrendTolvicNet_R1::sax {

boost::shared_ptr<IXMLReader> createXMLReader() {
    return boost::make_shared<CMFPDOM_TolvicNet_R2::CXMLReader>(
        boost::make_shared<CMFPDOM_TolvicNet_R2::DefaultContentHandler>(),
        boost::make_shared<CMFPDOM_TolvicNet_R2::DefaultErrorHandler>());
}

} // namespace rezaz_GrendTolvicNet_R1::sax
