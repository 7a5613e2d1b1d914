/*
 * Each load gets its own reader and handlers, so no parse state passes from one to the next. The
 * string and the stream overloads share one template and differ only in which parse the reader
 * runs.
 */
#include "sax/DocumentBuilder.h"

#include "sax/CContentHandler.h"
#include "sax/CErrorHandler.h"
#include "sax/interfaces/IXMLReader.h"

#include <boost/make_shared.hpp>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::IElement;
using rezaz_GrendTolvicNet_R1::SmartPtr;

namespace {

template <class Source> SmartPtr<IElement> build(Source& source, bool keepWhitespace) {
    auto reader = sax::createXMLReader();
    auto content = boost::make_shared<CContentHandler>(keepWhitespace);
    reader->setContentHandler(content);
    reader->setErrorHandler(boost::make_shared<CErrorHandler>());
    // The content handler is also held here, outside the reader, because the finished document is
    // fetched from it after the parse.
    if (!reader->parse(source))
        return nullptr;
    return content->getDocument()->getDocumentElement();
}

} // namespace

SmartPtr<IElement> buildDocument(const rezaz_GrendTolvicNet_R1::DOMString& text,
                                 bool keepWhitespace) {
    return build(text, keepWhitespace);
}

SmartPtr<IElement> buildDocument(std::istream& in, bool keepWhitespace) {
    return build(in, keepWhitespace);
}

} // namespace CMFPDOM_TolvicNet_R2
