#pragma once
// The internet session an HTTP session owns: the platform's, as it is.

#include "http/InternetClient.h"

namespace CMHTTP_TolvicNet {

class CInetSession : public CInternetSession {
public:
    using CInternetSession::CInternetSession;
};

} // namespace CMHTTP_TolvicNet
