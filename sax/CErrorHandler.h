#pragma once
// Error handler of the document builder: every report ends the parse at once
// with an exception of its own kind.

#include "sax/interfaces/IErrorHandler.h"

namespace CMFPDOM_TolvicNet_R2 {

namespace sax = rezaz_GrendTolvicNet_R1::sax;

class CErrorHandler final : public sax::IErrorHandler {
public:
    class Exception : public sax::SAXParseException {};
    class Error : public Exception {};
    class FatalError : public Exception {};
    class Warning : public Exception {};

    void error(sax::SAXParseException) override { throw Error(); }
    void fatalError(sax::SAXParseException) override { throw FatalError(); }
    void warning(sax::SAXParseException) override { throw Warning(); }
};

} // namespace CMFPDOM_TolvicNet_R2
