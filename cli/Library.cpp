#include "Library.h"

#include <stdexcept>

namespace kovrin::cli {

std::unique_ptr<Kovrinel> Library::create() const {
    std::unique_ptr<Kovrinel> object(kovrin_());
    if (!object)
        throw std::runtime_error("Kovrin() gave no object");
    return object;
}

} // namespace kovrin::cli
