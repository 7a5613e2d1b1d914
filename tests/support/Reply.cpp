#include "Reply.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/beast/http/status.hpp>

namespace kovrin::test {

Reply Reply::canned(int status, std::string body, Headers headers) {
    Reply reply;
    const auto reason = boost::beast::http::obsolete_reason(
        static_cast<boost::beast::http::status>(static_cast<unsigned>(status)));
    reply.head_ = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n";
    bool hasLength = false;
    for (const auto& [name, value] : headers) {
        // Header names ignore case, so a caller's "content-length" also prevents a second length
        // line.
        hasLength = hasLength || boost::iequals(name, "Content-Length");
        reply.head_ += name + ": " + value + "\r\n";
    }
    if (!hasLength)
        reply.head_ += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    reply.head_ += "\r\n";
    reply.body_ = std::move(body);
    return reply;
}

Reply Reply::huge(std::uint64_t size, bool announced) {
    // The body passed to canned is empty and would be announced as 0 bytes, so the real size goes
    // in as a header. Without a length, only closing the connection marks the body's end, hence
    // thenClose.
    Reply reply = announced ? canned(200, {}, {{"Content-Length", std::to_string(size)}})
                            : raw("HTTP/1.1 200 OK\r\n\r\n").thenClose();
    reply.generated_ = true;
    reply.generatedSize_ = size;
    return reply;
}

Reply Reply::raw(std::string bytes) {
    Reply reply;
    reply.head_ = std::move(bytes);
    return reply;
}

Reply Reply::close() {
    return Reply().cutAt(0, Cut::close);
}

Reply Reply::reset() {
    return Reply().cutAt(0, Cut::reset);
}

Reply& Reply::stallBeforeHead(Duration d) {
    before_ = d;
    return *this;
}

Reply& Reply::drip(Duration perByte) {
    drip_ = perByte;
    return *this;
}

Reply& Reply::dripHead(Duration perByte) {
    headDrip_ = perByte;
    return *this;
}

Reply& Reply::stallInBody(std::uint64_t after, Duration d) {
    return cutAt(after, Cut::stall, d);
}

Reply& Reply::closeInBody(std::uint64_t after) {
    return cutAt(after, Cut::close);
}

Reply& Reply::resetInBody(std::uint64_t after) {
    return cutAt(after, Cut::reset);
}

Reply& Reply::thenClose() {
    closeAfter_ = true;
    return *this;
}

Reply& Reply::cutAt(std::uint64_t after, Cut cut, Duration stall) {
    // A reply holds one cut: stallInBody(10, d) followed by closeInBody(20) only closes, at 20.
    cut_ = cut;
    cutAt_ = after;
    cutStall_ = stall;
    return *this;
}

std::uint64_t Reply::bodySize() const {
    return generated_ ? generatedSize_ : body_.size();
}

std::string Reply::bodyBytes(std::uint64_t offset, std::size_t size) const {
    if (!generated_)
        return body_.substr(offset, size);
    std::string bytes(size, '\0');
    // Each byte depends on its absolute offset alone, so the body is the same however it is split:
    // offset 25 and size 3 give "zab".
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + (offset + i) % 26);
    return bytes;
}

} // namespace kovrin::test
