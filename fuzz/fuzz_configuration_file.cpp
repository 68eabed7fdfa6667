// A .qtx image the fuzzer chooses, read into the model and through the rules
// and texts a File Open runs.
#include "device/configuration_file.h"
#include "session/pages/rules.h"
#include "session/pages/texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tsl;
    device::QTXHartHelper model;
    device::ReadConfigurationImage(std::span(data, size), model);
    session::SetSensorLimits(model);
    (void)session::ApplyConsistencyRules(model);
    (void)session::SummaryText(model);
    // What is written reads back as itself: a saved file opens unchanged.
    const auto image = device::WriteConfigurationImage(model);
    device::QTXHartHelper again;
    device::ReadConfigurationImage(image, again);
    if (device::WriteConfigurationImage(again) != image) {
        __builtin_trap();
    }
    return 0;
}
