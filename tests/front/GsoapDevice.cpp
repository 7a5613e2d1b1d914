/*
 * Runs a small gSOAP server whose requests are handled one after another on its own thread. The
 * constructor binds the port and starts serve, which accepts a connection and lets gSOAP dispatch
 * the call to get_USCOREattributes. That function finds its GsoapDevice through context->user and
 * records the names asked for. The served list and the stop flag are shared with the test's thread
 * and guarded by one mutex.
 */
#include "GsoapDevice.h"

#include "soap.nsmap"
#include "soapH.h"

#include <algorithm>

#include <stdexcept>

namespace kovrin::test::front {

namespace {

// The first two calls free what the context manages and need it alive, so freeing the context
// itself comes last.
void destroyContext(::soap* context) {
    soap_destroy(context);
    soap_end(context);
    soap_free(context);
}

} // namespace

GsoapDevice::GsoapDevice(const std::string& host, std::uint16_t port)
    : context(soap_new(), destroyContext) {
    context->user = this;
    context->bind_flags = SO_REUSEADDR;
    // Negative time-outs are microseconds: the serving loop looks at the
    // stop flag ten times a second, and no exchange can hang the test.
    context->accept_timeout = -100000;
    context->recv_timeout = 5;
    context->send_timeout = 5;
    // Binding happens before the thread starts, so a client can connect as soon as the constructor
    // returns, and a failure throws with no thread left to join.
    if (!soap_valid_socket(soap_bind(context.get(), host.c_str(), port, 8)))
        throw std::runtime_error("gSOAP device: cannot bind " + host);
    server = std::thread([this] { serve(); });
}

GsoapDevice::~GsoapDevice() {
    {
        // The lock must be gone before the join: serve needs it to read the flag and would
        // otherwise never end.
        const std::lock_guard<std::mutex> lock(guard);
        stopping = true;
    }
    server.join();
}

void GsoapDevice::serve() {
    for (;;) {
        {
            // Held for the check only, since record takes the same mutex while a request is being
            // served.
            const std::lock_guard<std::mutex> lock(guard);
            if (stopping)
                return;
        }
        // A time-out lands here too and leads back to the stop check.
        if (!soap_valid_socket(soap_accept(context.get())))
            continue;
        soap_serve(context.get());
        // Frees the data of this request; the context stays for the next one.
        soap_destroy(context.get());
        soap_end(context.get());
    }
}

std::vector<std::vector<std::string>> GsoapDevice::calls() const {
    const std::lock_guard<std::mutex> lock(guard);
    return served;
}

void GsoapDevice::record(std::vector<std::string> names) {
    const std::lock_guard<std::mutex> lock(guard);
    served.push_back(std::move(names));
}

} // namespace kovrin::test::front

// gSOAP spells the underscore of an XML name as _USCORE, so this serves get_attributes.
int get_USCOREattributes(::soap* context, attribute_names* request,
                         get_USCOREattributesResponse* response) {
    std::vector<std::string> names;
    for (int i = 0; request && i < request->__size; ++i)
        names.emplace_back(request->attribute_name[i] ? request->attribute_name[i] : "");
    // Looked up before the names are moved into the record.
    const bool fault = std::find(names.begin(), names.end(), "fault") != names.end();
    static_cast<kovrin::test::front::GsoapDevice*>(context->user)->record(std::move(names));
    if (fault)
        return soap_sender_fault(context, "unknown attribute: fault", nullptr);

    // The reply is allocated from the context, so it lives until serve cleans up after the
    // exchange.
    auto* types = soap_new_media_type(context, 2);
    types[0].name = soap_strdup(context, "A4");
    types[0].display_name = soap_strdup(context, "A4 Plain");
    types[1].name = soap_strdup(context, "Letter");
    types[1].display_name = soap_strdup(context, "Letter Glossy");
    auto* defined = soap_new_media_type_defined(context);
    defined->__size = 2;
    defined->media_type = types;
    response->attribute_values = soap_new_attribute_values(context);
    response->attribute_values->media_type_defined = defined;
    response->result_code = soap_strdup(context, "ok");
    return SOAP_OK;
}
