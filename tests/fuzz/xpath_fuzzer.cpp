// Fuzz target: the first byte picks a document, a context node in it and
// what is given as namespace manager; the rest is an expression run
// through selectNodes and selectSingleNode. Only the engine's own failures
// may leave: a syntax error (DOMException 0x80048202), a typed equality
// between different types (boost::bad_any_cast), a text that is not an
// integer (boost::bad_lexical_cast) and the engine's evaluation errors
// (XPathParser2::Error), its budget among them. Anything else, or answers
// that disagree, is a finding.

#include "dom/CDocument.h"
#include "dom/CNamespaceManager.h"
#include "dom/interfaces/DOMException.h"
#include "dom/interfaces/INodeList.h"
#include "xpath/Errors.h"
#include "xpath/EvaluationBudget.h"

#include <boost/any.hpp>
#include <boost/lexical_cast.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

using namespace rezaz_GrendTolvicNet_R1;

// Replies of both query generations and a tree with namespaces, value-like
// texts and attributes; small, so that nested paths stay quick.
constexpr std::array<const char*, 4> documents = {
    "<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
    "<get_attributesResponse><result-code>ok</result-code><attribute-values>"
    "<media-type-defined><media-type><name>A4</name><display-name>Plain</display-name>"
    "</media-type><media-type><name>B5</name><display-name>Thick</display-name></media-type>"
    "</media-type-defined></attribute-values></get_attributesResponse>"
    "</SOAP-ENV:Body></SOAP-ENV:Envelope>",
    "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body>"
    "<get_informationResponse xmlns=\"urn:i\"><result-code>ok</result-code><responses>"
    "<response><value><mediaTypeList><mediaType><name>Letter</name>"
    "<display-name>Recycled</display-name></mediaType></mediaTypeList></value></response>"
    "</responses></get_informationResponse></e:Body></e:Envelope>",
    "<list kind=\"media\" n=\"3\"><item id=\"1\">alpha</item><item id=\"2\"><name>beta</name>"
    "<value>7</value></item><m:item xmlns:m=\"urn:m\" m:id=\"3\">-12</m:item>"
    "<long>twenty-one bytes text</long><signed>+5</signed><padded>5  </padded>"
    "<spaced> 5</spaced><big>99999999999</big><!-- c --><?pi x?></list>",
    "<a/>",
};

// The loaded element is the top of its tree and holds it; the other
// contexts lie inside it.
struct Tree {
    std::array<SmartPtr<INode>, 4> contexts;
};

Tree load(const char* text) {
    SmartPtr<ISmartPtr> created;
    CMFPDOM_TolvicNet_R2::createDocument(created);
    const SmartPtr<IDocument> loader(created);
    const SmartPtr<INode> element(loader->loadXmlString(DOMString(text), false));
    const SmartPtr<INode> first = element->getFirstChild();
    SmartPtr<INode> deepest = element;
    while (SmartPtr<INode> child = deepest->getLastChild())
        deepest = child;
    SmartPtr<INode> attribute;
    if (const auto map = element->getAttributes(); map && map->getLength() > 0)
        attribute = map->item(0);
    return Tree{{element, first ? first : element, deepest, attribute ? attribute : element}};
}

const Tree& treeFor(std::size_t index) {
    static const std::array<Tree, documents.size()> trees = {
        load(documents[0]), load(documents[1]), load(documents[2]), load(documents[3])};
    return trees[index];
}

// None; one that binds m, SOAP-ENV and, unless told otherwise, the empty
// prefix; or an object that is no manager at all.
SmartPtr<ISmartPtr> managerFor(std::uint8_t choice, INode& context) {
    if (choice == 0)
        return nullptr;
    if (choice == 3)
        return SmartPtr<ISmartPtr>(&context);
    SmartPtr<INamespaceManager> manager = CMFPDOM_TolvicNet_R2::createNamespaceManager();
    manager->addNamespace(DOMString("m"), DOMString("urn:m"));
    manager->addNamespace(DOMString("SOAP-ENV"),
                          DOMString("http://schemas.xmlsoap.org/soap/envelope/"));
    if (choice == 2)
        manager->removeNamespace(DOMString(""));
    return SmartPtr<ISmartPtr>(manager);
}

// Runs both selections; the single node is the first of the list.
void select(INode& context, const DOMString& expression, const SmartPtr<ISmartPtr>& manager) {
    const SmartPtr<INodeList> nodes = context.selectNodes(expression, manager);
    std::set<INode*> seen;
    for (std::int32_t i = 0; i < nodes->getLength(); ++i)
        if (!seen.insert(nodes->item(i).get()).second)
            std::abort();
    const SmartPtr<INode> single = context.selectSingleNode(expression, manager);
    if (single.get() != (nodes->getLength() > 0 ? nodes->item(0).get() : nullptr))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace xp = CMFPDOM_TolvicNet_R2::XPathParser2;
    if (size == 0)
        return 0;
    const std::uint8_t choice = data[0];
    const Tree& tree = treeFor(choice % documents.size());
    INode& context = *tree.contexts[(choice >> 2) % tree.contexts.size()];
    const SmartPtr<ISmartPtr> manager = managerFor(choice >> 4 & 3, context);
    const DOMString expression(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        // The documents are small: a tighter budget than the library's own
        // keeps expressions that multiply their work quick under the
        // sanitizers, and reaches the limit's path as often.
        const xp::EvaluationBudget budget(std::uint64_t{1} << 16);
        select(context, expression, manager);
    } catch (const IDOMException& e) {
        if (e.getCode() != XPATH_E_NOT_CONSUMED)
            std::abort();
    } catch (const boost::bad_any_cast&) {
    } catch (const boost::bad_lexical_cast&) {
    } catch (const xp::Error&) {
    }
    return 0;
}
