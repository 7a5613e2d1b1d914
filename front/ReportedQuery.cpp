/*
 * Runs one device query while a CallReport watches the thread, then builds the ReportedAnswer from
 * the object's flag, the step the report stopped at and the verdict.
 */
#include "front/ReportedQuery.h"

#include "front/CKovrinel.h"
#include "http/CallReport.h"

namespace kovrin::front {

using CMHTTP_TolvicNet::CallStep;

ReportedAnswer queryReported(const QueryGeneration& generation, const char* const* names,
                             std::uint32_t deviceAddress,
                             std::chrono::steady_clock::time_point deadline,
                             std::chrono::milliseconds length) {
    CMHTTP_TolvicNet::CallReport report;
    report.deadline = deadline;
    report.deadlineLength = length;
    // The watch is set before the query, since failures are recorded only while a report watches.
    // Being declared after report, it is destroyed first, so the thread never points at a dead
    // report.
    const CMHTTP_TolvicNet::CallWatch watch(report);
    CKovrinel object;
    object.setDeviceAddress(deviceAddress);
    ReportedAnswer reported;
    // The list form converts nothing: the code page is never read.
    reported.answer = object.query(generation, names, 65001, MediaTypeForm::list);
    reported.operationSupported = object.isOperationSupported() != 0;
    reported.refused = !reported.operationSupported || report.step == CallStep::soapFault;
    if (reported.answer.verdict != ReplyVerdict::accepted)
        reported.reason = report.text();
    return reported;
}

} // namespace kovrin::front
