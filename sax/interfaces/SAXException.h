#pragma once
// The reader's exception family. None carries a position: the reader reports
// that something is wrong, not where.

#include <exception>

namespace rezaz_GrendTolvicNet_R1::sax {

class SAXException : public std::exception {
public:
    const char* what() const noexcept override { return "XML reader failure"; }
};

class SAXParseException : public SAXException {
public:
    const char* what() const noexcept override { return "XML syntax error"; }
};

class SAXIOException : public SAXException {
public:
    const char* what() const noexcept override { return "XML input cannot go back that far"; }
};

} // namespace rezaz_GrendTolvicNet_R1::sax
