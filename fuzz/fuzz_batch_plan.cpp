// A commissioning plan as a spreadsheet might export it, or anything else: it
// is read and checked whole, or refused naming where; nothing else happens.
#include <string>

#include "session/pages/rules.h"
#include "session/plans/batch_journal.h"
#include "session/plans/batch_plan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tsl::session;
    static const auto templateModel = [] {
        tsl::device::QTXHartHelper model;
        ApplyDefaultConfiguration(model, {1, 6, 125});
        return model;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto reading = ReadBatchPlan(text, templateModel);
    // A plan comes with no problem, or a refusal with at least one.
    if (reading.plan.has_value() == !reading.problems.empty()) {
        __builtin_trap();
    }
    if (reading.plan) {
        for (const auto& row : reading.plan->rows) {
            if (row.planned.tag.size() > 8 || row.planned.descriptor.size() > 16 ||
                row.planned.message.size() > 32) {
                __builtin_trap();  // the device's widths, whatever the row said
            }
        }
    }
    return 0;
}
