/*
 * Splits the library's reply processing into steps that can be timed apart: loading a reply into a
 * tree, selecting its media types, and selecting plus reading their texts. The last two take any
 * node as their starting point and use the query's own paths from kGetAttributes, so they follow
 * changes made there.
 */
#include "bench/support/KovrinPieces.h"

#include "dom/CDocument.h"
#include "dom/interfaces/INodeList.h"
#include "front/QueryGeneration.h"

#include <stdexcept>

namespace kovrin::bench {

namespace R1 = rezaz_GrendTolvicNet_R1;

R1::SmartPtr<R1::IElement> kovrinLoad(const R1::DOMString& reply) {
    const R1::SmartPtr<R1::IDocument> document = CMFPDOM_TolvicNet_R2::CDocument::create();
    R1::SmartPtr<R1::IElement> top = document->loadXmlString(reply, false);
    if (!top)
        throw std::runtime_error("reply not loaded");
    return top;
}

std::int32_t kovrinSelect(R1::INode& top) {
    const R1::SmartPtr<R1::INodeList> types =
        top.selectNodes(front::kGetAttributes.mediaTypePath, nullptr);
    return types ? types->getLength() : 0;
}

std::size_t kovrinSelectAndRead(R1::INode& top) {
    const R1::SmartPtr<R1::INodeList> types =
        top.selectNodes(front::kGetAttributes.mediaTypePath, nullptr);
    std::size_t bytes = 0;
    // A null list counts as empty, giving 0 bytes. A media type lacking one of the two children
    // adds only the other's size.
    for (std::int32_t i = 0; types && i < types->getLength(); ++i) {
        const R1::SmartPtr<R1::INode> type = types->item(i);
        for (const char* child :
             {front::kGetAttributes.nameChild, front::kGetAttributes.displayNameChild})
            if (const R1::SmartPtr<R1::INode> node = type->selectSingleNode(child, nullptr))
                bytes += node->getText().size();
    }
    return bytes;
}

} // namespace kovrin::bench
