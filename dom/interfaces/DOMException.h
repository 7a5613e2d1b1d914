#pragma once
// The exception family of the object model. Exceptions carry a code and no
// text: what() answers "Unknown exception".

#include "dom/interfaces/HResult.h"

#include <exception>
#include <new>

namespace rezaz_GrendTolvicNet_R1 {

class IDOMException : public std::exception {
public:
    const char* what() const noexcept override { return "Unknown exception"; }
    virtual HRESULT getCode() const noexcept = 0;
};

template <HRESULT Code> class DOMException : public IDOMException {
public:
    HRESULT getCode() const noexcept override { return Code; }
};

// Each base of ExComplex2 keeps its own what(): a single overrider in
// ExComplex2 would replace both, so a base that needs its own text gets it
// from this layer.
template <class E> class ExComplexPart : public E {
public:
    using E::E;
};

template <> class ExComplexPart<std::bad_alloc> : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "bad allocation"; }
};

template <class A, class B> class ExComplex2 : public A, public ExComplexPart<B> {};

// The one exception of SOAP and HTTP session construction, whatever the
// cause; its std::bad_alloc side reads "bad allocation".
using SessionConstructionError = ExComplex2<DOMException<E_SESSION_CONSTRUCTION>, std::bad_alloc>;

} // namespace rezaz_GrendTolvicNet_R1
