#pragma once
// Reaches the access object's private device call, factory and table, so
// the call can be tested before and apart from the queries that use it and
// a table too large for one reply can be looked up.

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

    static MediaTypeTable& mediaTypes(CKovrinel& object) { return object.mediaTypes; }
};

} // namespace kovrin::front
