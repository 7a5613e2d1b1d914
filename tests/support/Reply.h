#pragma once
// What the loopback test server sends for one request: a head (status line
// and header lines), a body, and how the sending misbehaves (a stall before
// the head or inside the body, a drip, a close or reset part way).

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace kovrin::test {

using Headers = std::vector<std::pair<std::string, std::string>>;
using Duration = std::chrono::milliseconds;

// Long enough for any test; the server's stop ends it early.
constexpr Duration forever = std::chrono::hours(24);

class Reply {
public:
    // Status line with that code, the header lines in order, a Content-Length
    // line unless headers name one, then the body.
    static Reply canned(int status, std::string body = {}, Headers headers = {});
    // A 200 reply whose body of size bytes is made while it is sent; when
    // not announced, without a Content-Length, ended by closing.
    static Reply huge(std::uint64_t size, bool announced = true);
    // Exactly these bytes, for replies no well-behaved server sends.
    static Reply raw(std::string bytes);
    // The connection closed once the request is read, without a reply.
    static Reply close();
    // The connection aborted (TCP reset) once the request is read.
    static Reply reset();

    Reply& stallBeforeHead(Duration d);
    // Body bytes one at a time, with a pause after each.
    Reply& drip(Duration perByte);
    // The same for the head's bytes.
    Reply& dripHead(Duration perByte);
    // After this many body bytes: pause, close or reset.
    Reply& stallInBody(std::uint64_t after, Duration d);
    Reply& closeInBody(std::uint64_t after);
    Reply& resetInBody(std::uint64_t after);
    // Close the connection after the whole reply instead of waiting for the
    // next request on it.
    Reply& thenClose();

    enum class Cut { none, stall, close, reset };

    const std::string& head() const { return head_; }
    std::uint64_t bodySize() const;
    // size body bytes from offset on.
    std::string bodyBytes(std::uint64_t offset, std::size_t size) const;
    Duration before() const { return before_; }
    Duration dripInterval() const { return drip_; }
    Duration headDripInterval() const { return headDrip_; }
    Cut cut() const { return cut_; }
    std::uint64_t cutAt() const { return cutAt_; }
    Duration cutStall() const { return cutStall_; }
    bool closesAfter() const { return closeAfter_; }

private:
    Reply& cutAt(std::uint64_t after, Cut cut, Duration stall = Duration(0));

    std::string head_;
    std::string body_;
    bool generated_ = false;
    std::uint64_t generatedSize_ = 0;
    Duration before_{0};
    Duration drip_{0};
    Duration headDrip_{0};
    Cut cut_ = Cut::none;
    std::uint64_t cutAt_ = std::numeric_limits<std::uint64_t>::max();
    Duration cutStall_{0};
    bool closeAfter_ = false;
};

} // namespace kovrin::test
