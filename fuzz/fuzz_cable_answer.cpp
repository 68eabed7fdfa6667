// The cable's settings answer as the fuzzer chooses it.
#include "usb_control.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tsl_cabledock::full_configuration_t configuration{};
    (void)tsl_cabledock::TSLUSBControl::ParseSettingsAnswer(
        std::string(reinterpret_cast<const char*>(data), size), configuration);
    return 0;
}
