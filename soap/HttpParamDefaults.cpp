/*
 * Fills the gaps in the HTTP parameters group by group: completedHttpParam finds or builds the
 * httpParam element, then appendUnlessPresent adds the groups it lacks.
 */
#include "soap/HttpParamDefaults.h"

#include "soap/ElementBuilder.h"

#include <initializer_list>
#include <utility>

namespace CMSoap_TolvicNat_R2 {

namespace {

namespace hr = rezaz_GrendTolvicNet_R1;
using hr::DOMString;
using hr::IElement;
using hr::INode;
using hr::SmartPtr;

using Settings = std::initializer_list<std::pair<const char*, const char*>>;

// A group that is there already is left as it is, even when it lacks some
// of the settings: the HTTP session then leaves those alone.
void appendUnlessPresent(const ElementBuilder& builder, const SmartPtr<IElement>& param,
                         const char* group, Settings settings) {
    if (param->selectSingleNode(DOMString(group), nullptr))
        return;
    const SmartPtr<IElement> element = builder.buildElement(DOMString(group));
    for (const auto& [name, text] : settings)
        builder.appendTo(element, builder.buildTextElement(DOMString(name), DOMString(text)));
    // The group is attached only once all its settings are in. An exception half-way thus leaves
    // no partial group in param, which a later call would take as present.
    builder.appendTo(param, element);
}

} // namespace

SmartPtr<IElement> completedHttpParam(const SmartPtr<INode>& configuration, bool secure) {
    // A configuration without an owner document makes this constructor throw std::bad_alloc.
    const ElementBuilder builder(configuration->getOwnerDocument(), DOMString());
    SmartPtr<IElement> param(configuration->selectSingleNode(DOMString("httpParam"), nullptr));
    if (!param)
        param = builder.appendTo(builder.buildElement(DOMString("httpParam")),
                                 builder.buildTextElement(DOMString("version"), DOMString("0")));
    // A group already present wins over secure: an https URL whose ssl group says secure 0 keeps
    // the 0.
    appendUnlessPresent(builder, param, "ssl",
                        {{"secure", secure ? "1" : "0"}, {"dateInvalid", "0"}, {"cnInvalid", "0"}});
    appendUnlessPresent(
        builder, param, "timeout",
        {{"connectTimeout", "10000"}, {"sendTimeout", "10000"}, {"recvTimeout", "10000"}});
    return param;
}

} // namespace CMSoap_TolvicNat_R2
