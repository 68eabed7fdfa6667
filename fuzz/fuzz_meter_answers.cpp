// What a meter, or sigrok-cli on its behalf, says: answers the fuzzer chooses.
#include <cmath>

#include "meter/meter.h"
#include "meter/scpi_meter.h"
#include "meter/sigrok_meter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tsl::meter;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)ParseIdentity(text).text();
    (void)IsDcCurrent(FunctionOf(text));
    (void)ParseSigrokScan(text).text();
    std::vector<double> values;
    std::string unit;
    if (ParseSigrokCsv(text, values, unit)) {
        for (double v : values) {
            (void)IsOverload(v);
        }
    }
    std::string why;
    if (const auto reference = ParseMeterText(text, why)) {
        // A sigrok meter's parts go to sigrok-cli as arguments: none may be an option.
        if (reference->kind == MeterText::Kind::Sigrok &&
            (reference->driver.empty() || reference->driver[0] == '-' ||
             (!reference->conn.empty() && reference->conn[0] == '-'))) {
            __builtin_trap();
        }
    }
    return 0;
}
