#include "tests/xpath/TestNamespaces.h"

#include <map>

namespace xpath_test {

using namespace rezaz_GrendTolvicNet_R1;

namespace {

class MapNamespaces : public INamespaceManager, public CRefCounter {
public:
    std::int32_t addRef() override { return CRefCounter::addRef(); }
    std::int32_t release() override { return CRefCounter::release(); }
    std::int32_t getRefCount() override { return CRefCounter::getRefCount(); }
    void addNamespace(const DOMString& prefix, const DOMString& uri) override {
        bindings_[prefix] = uri;
    }
    void removeNamespace(const DOMString& prefix) override { bindings_.erase(prefix); }
    DOMString getNamespaceURI(const DOMString& prefix) override {
        DOMString uri;
        lookupNamespaceURI(prefix, uri);
        return uri;
    }
    HRESULT lookupNamespaceURI(const DOMString& prefix, DOMString& uri) override {
        const auto found = bindings_.find(prefix);
        if (found == bindings_.end())
            return E_FAIL;
        uri = found->second;
        return S_OK;
    }
    HRESULT copyNamespaces(SmartPtr<INamespaceManager> target) override {
        for (const auto& [prefix, uri] : bindings_)
            target->addNamespace(prefix, uri);
        return S_OK;
    }

private:
    std::map<DOMString, DOMString> bindings_;
};

} // namespace

SmartPtr<INamespaceManager> namespaces(std::initializer_list<Binding> bindings, bool withDefault) {
    SmartPtr<INamespaceManager> manager = adopt<INamespaceManager>(new MapNamespaces);
    if (withDefault) {
        manager->addNamespace(DOMString(""), DOMString(""));
        manager->addNamespace(DOMString("p"), DOMString("urn:p"));
    }
    for (const auto& [prefix, uri] : bindings)
        manager->addNamespace(DOMString(prefix), DOMString(uri));
    return manager;
}

} // namespace xpath_test
