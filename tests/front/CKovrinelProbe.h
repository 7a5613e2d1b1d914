#pragma once
// Reaches the access object's private device call and factory, so the call
// can be tested before and apart from the queries that use it.

#include "front/CKovrinel.h"

namespace kovrin::front {

struct CKovrinelProbe {
    static std::int32_t
    callDevice(CKovrinel& object, const std::string& body, const std::string& operation,
               const std::string& path,
               rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::INode>* result) {
        return object.callDevice(body, operation, path, result);
    }

    static rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::IFactoryNode>&
    sessionFactory(CKovrinel& object) {
        return object.sessionFactory;
    }
};

} // namespace kovrin::front
