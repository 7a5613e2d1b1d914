#pragma once
// An HTTP session as a DOM element named "HttpSession": it keeps a copy of
// the httpParam element it was made from, owns one internet session and at
// most one connection and one open request.

#include "dom/CElement.h"
#include "http/CInetSession.h"
#include "http/interfaces/IhttpSession.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace CMHTTP_TolvicNet {

using rezaz_GrendTolvicNet_R1::INode;
using rezaz_GrendTolvicNet_R1::SmartPtr;

// The most reply body readResponse keeps: a device's reply is a few KB,
// and 8 MiB is some 70,000 media types. A parsed reply costs many times
// its size, so a larger one could exhaust the host's memory.
constexpr std::size_t replyLimit = 8 * 1024 * 1024;

class ChttpSession : public CMFPDOM_TolvicNet_R2::CElement, public virtual IhttpSession {
public:
    // A session configured by the httpParam element configuration; empty
    // when it cannot be allocated. Throws SessionConstructionError when
    // configuration is empty or unusable, or the internet session cannot
    // be opened.
    static SmartPtr<IhttpSession> create(const SmartPtr<INode>& configuration);

    HRESULT connect(const DOMString& host, std::uint16_t port) override;
    HRESULT openRequest(const DOMString& verb, const DOMString& objectPath,
                        const DOMString& version) override;
    HRESULT sendRequest(const DOMString& headers, const DOMString& body) override;
    HRESULT readResponse(DOMString& reply) override;
    HRESULT endRequest() override { return closeRequest(); }
    HRESULT closeRequest() override;
    HRESULT closeConnection() override;

    // The text of the first node path selects in the configuration, "" when
    // there is none.
    DOMString textOf(const DOMString& path);

private:
    ChttpSession();
    ~ChttpSession() override;
    void configure(const SmartPtr<INode>& configuration);
    // The request flags the ssl settings ask for; nothing when a setting is
    // unusable.
    std::optional<std::uint32_t> requestFlags();
    void applyTimeouts();

    SmartPtr<INode> configuration_;
    std::unique_ptr<CInetSession> internetSession_;
    std::unique_ptr<CHttpConnection> connection_;
    std::unique_ptr<CHttpFile> request_;
};

} // namespace CMHTTP_TolvicNet
