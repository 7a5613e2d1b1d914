// One POST and its whole reply over loopback, for a device-sized reply
// (4 KB) and for the largest reply a session keeps (8 MiB): through an
// HTTP session (a new session, connection and transfer each time, as every
// device call makes them), and as a bare libcurl easy transfer of the same
// request for reference.

#include "TestServer.h"

#include "dom/CDocument.h"
#include "http/interfaces/IhttpSession.h"
#include "http/interfaces/IhttpSessionFactory.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

namespace {

using namespace rezaz_GrendTolvicNet_R1;
using CMHTTP_TolvicNet::IhttpSession;
using CMHTTP_TolvicNet::IhttpSessionFactory;

// Times one POST exchange in two ways against the same in-process server, so that the cost of the
// session layer can be read off against plain libcurl. Both benchmarks ask Peer for the port,
// which also sets the size of the body the server will answer with. They then repeat the exchange
// and check that exactly that many bytes came back. The host, headers and body here are shared
// constants, built before main runs and outside the timed loops.
constexpr char host[] = "127.0.1.40";
const DOMString headers("SOAPAction: \"urn:schemas-tolvic-jp:service:mfp-1-1#get_attributes\"\r\n"
                        "Content-Type: text/xml; charset=utf-8\r\n");
const DOMString body(std::string(600, 'q'));

// The loopback server, answering each request with a body of size bytes.
class Peer {
public:
    // The function-local static starts the server on the first call and keeps it until the process
    // exits. Later calls only replace the reply, so the port stays the same while the size changes
    // between runs.
    static std::uint16_t answering(std::size_t size) {
        static Peer peer;
        peer.server_.always(kovrin::test::Reply::huge(size));
        return peer.port_;
    }

private:
    Peer() : port_(server_.start(host).port) {}

    // Must stay declared before port_: members are initialised in declaration order, and the
    // initialiser of port_ calls start on this server.
    kovrin::test::TestServer server_;
    std::uint16_t port_;
};

// Builds the configuration tree given to the factory: httpParam holding version "0" and a
// connection element with access "1". An element made without text is a pure container.
SmartPtr<IElement> httpParam() {
    const SmartPtr<IDocument> document = CMFPDOM_TolvicNet_R2::CDocument::create();
    const auto element = [&](const char* name, const char* text = nullptr) {
        const SmartPtr<IElement> made = document->createElementNS(DOMString(), DOMString(name));
        if (text)
            made->setText(DOMString(text));
        return made;
    };
    const SmartPtr<IElement> root = element("httpParam");
    root->appendChild(SmartPtr<INode>(element("version", "0")));
    const SmartPtr<IElement> connection = element("connection");
    connection->appendChild(SmartPtr<INode>(element("access", "1")));
    root->appendChild(SmartPtr<INode>(connection));
    return root;
}

// The factory and the configuration are made once, outside the timing; creating the session,
// connecting, exchanging and closing are all inside it.
void session(benchmark::State& state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    const std::uint16_t port = Peer::answering(size);
    SmartPtr<ISmartPtr> holder;
    CMHTTP_TolvicNet::createHttpSessionFactory(holder);
    const SmartPtr<IhttpSessionFactory> factory(holder);
    const SmartPtr<IElement> configuration = httpParam();
    for (auto _ : state) {
        const SmartPtr<IhttpSession> http(factory->createObject(configuration, nullptr));
        DOMString reply;
        http->connect(DOMString(host), port);
        http->openRequest(DOMString("POST"), DOMString("/tolvic-mfp-srv"), DOMString("HTTP/1.1"));
        http->sendRequest(headers, body);
        if (http->readResponse(reply) != S_OK || reply.size() != size)
            state.SkipWithError("the exchange failed");
        http->closeConnection();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// libcurl calls this for each piece of the body as it arrives, so the pieces are appended.
// Returning anything but size * count would make libcurl abort the transfer.
std::size_t append(char* data, std::size_t size, std::size_t count, void* reply) {
    static_cast<std::string*>(reply)->append(data, size * count);
    return size * count;
}

void bareLibcurl(benchmark::State& state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    const std::string url = "http://" + std::string(host) + ":" +
                            std::to_string(Peer::answering(size)) + "/tolvic-mfp-srv";
    for (auto _ : state) {
        CURL* easy = curl_easy_init();
        curl_slist* lines = nullptr;
        // curl_slist_append copies the text and returns the list head. These lines carry no CRLF
        // because libcurl adds it, unlike the headers string given to the session.
        lines = curl_slist_append(lines, "SOAPAction: \"urn:schemas-tolvic-jp:service:mfp-1-1#"
                                         "get_attributes\"");
        lines = curl_slist_append(lines, "Content-Type: text/xml; charset=utf-8");
        std::string reply;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
        // libcurl keeps this pointer without copying the data, so the body must outlive the
        // transfer; the namespace constant does.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, lines);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, append);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply);
        if (curl_easy_perform(easy) != CURLE_OK || reply.size() != size)
            state.SkipWithError("the transfer failed");
        curl_slist_free_all(lines);
        // Dropping the handle also drops its connection, so the next pass has to connect again.
        curl_easy_cleanup(easy);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

BENCHMARK(session)->Arg(4 * 1024)->Arg(8 * 1024 * 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(bareLibcurl)->Arg(4 * 1024)->Arg(8 * 1024 * 1024)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
