/*
 * Turns a device's status bytes into text and colours through constant tables and plain switches,
 * with no state kept between calls. One path reduces the extended status to a single Ne107 class,
 * from which a name and a colour are chosen; the other two walk the bits and collect a sentence
 * for each one found. The tables and Ne107Name hold strings only marked with TrNoop. Sentences are
 * translated here as they are collected, while the class name is left for the caller to translate.
 */
#include "session/devices/device_status_words.h"

#include <array>

#include "session/texts/translation.h"

namespace tsl::session {

namespace {

struct Bit {
    std::uint8_t mask;
    const char* sentence;
};

// Rows are tested in this order, so it is also the order of the sentences. Bits 0x40 and 0x80 have
// no row and produce no text.
constexpr std::array<Bit, 6> kExtended{{
    {0x01, TrNoop("Session", "Maintenance required: the device works but needs maintenance.")},
    {0x02, TrNoop("Session", "Device variable alert: a device variable is in alarm or warning.")},
    {0x04,
     TrNoop("Session",
            "Critical power failure: the power is becoming too low to keep the device running.")},
    {0x08,
     TrNoop("Session",
            "Failure: measured or control values are invalid through a fault of the device.")},
    {0x10,
     TrNoop("Session", "Out of spec: conditions outside the permitted ones affect the accuracy.")},
    {0x20,
     TrNoop("Session", "Function check: values are invalid for a while, as checks are performed.")},
}};

// Standardized status 0 to 3, in the image bytes 8, 9, 11 and 12 of command 48.
struct StatusByte {
    // Index into the reply data of command 48, counted from 0.
    std::size_t offset;
    // Indexed by bit number, lowest bit first; a null entry is a bit without a sentence, reported
    // by its number instead.
    std::array<const char*, 8> sentences;
};

// The position in this array is the status number shown for reserved bits, so the order must stay:
// the entry for byte 11 is status 2. Byte 10 is left out on purpose of the offsets, not by the
// index.
constexpr std::array<StatusByte, 4> kStandardized{{
    {8,
     {TrNoop("Session", "A device variable is simulated."),
      TrNoop("Session", "The non-volatile memory is defective."),
      TrNoop("Session", "The volatile memory is defective."),
      TrNoop("Session", "A watchdog reset was executed."),
      TrNoop("Session", "The power supply is out of range."),
      TrNoop("Session", "The environmental conditions are out of range."),
      TrNoop("Session", "The electronics are defective."),
      TrNoop("Session", "The device configuration is locked.")}},
    {9,
     {TrNoop("Session", "A status is simulated."),
      TrNoop("Session", "A discrete variable is simulated."),
      TrNoop("Session", "Event notifications overflowed."), nullptr, nullptr, nullptr, nullptr,
      nullptr}},
    {11,
     {TrNoop("Session", "The list of sub-devices changed."),
      TrNoop("Session", "A duplicate master was detected."),
      TrNoop("Session", "A sub-device does not match."),
      TrNoop("Session", "Sub-devices with the same ID were found."),
      TrNoop("Session", "Stale data was reported."), nullptr, nullptr, nullptr}},
    {12,
     {TrNoop("Session", "The radio capacity was denied."), nullptr, nullptr, nullptr, nullptr,
      nullptr, nullptr, nullptr}},
}};

}  // namespace

// The tests run from the most severe class down and the first match wins, so their order is the
// ranking. For example 0x21 has both the maintenance and the function check bit and gives
// FunctionCheck. A value with only 0x40 or 0x80 set gives Good.
Ne107 Ne107Class(std::uint8_t s) {
    if ((s & (0x08 | 0x04)) != 0) {
        return Ne107::Failure;
    }
    if ((s & 0x20) != 0) {
        return Ne107::FunctionCheck;
    }
    if ((s & (0x10 | 0x02)) != 0) {
        return Ne107::OutOfSpec;
    }
    if ((s & 0x01) != 0) {
        return Ne107::MaintenanceRequired;
    }
    return Ne107::Good;
}

// The result is the untranslated key; pass it through Tr before showing it.
const char* Ne107Name(Ne107 status) {
    switch (status) {
        case Ne107::Failure:
            return TrNoop("Session", "failure");
        case Ne107::FunctionCheck:
            return TrNoop("Session", "function check");
        case Ne107::OutOfSpec:
            return TrNoop("Session", "out of spec");
        case Ne107::MaintenanceRequired:
            return TrNoop("Session", "maintenance required");
        case Ne107::Good:
            break;
    }
    return TrNoop("Session", "good");
}

StatusColour Ne107Colour(Ne107 status) {
    switch (status) {
        case Ne107::Failure:
            return {204, 0, 0};
        case Ne107::FunctionCheck:
            return {230, 120, 0};
        case Ne107::OutOfSpec:
            return {230, 190, 0};
        case Ne107::MaintenanceRequired:
            return {0, 90, 200};
        case Ne107::Good:
            break;
    }
    return {0, 150, 60};
}

std::vector<std::string> ExtendedStatusSentences(std::uint8_t s) {
    std::vector<std::string> sentences;
    for (const auto& bit : kExtended) {
        if ((s & bit.mask) != 0) {
            sentences.emplace_back(Tr("Session", bit.sentence));
        }
    }
    return sentences;
}

std::vector<std::string> StandardizedStatusSentences(const std::vector<std::uint8_t>& reply) {
    std::vector<std::string> sentences;
    for (std::size_t number = 0; number < kStandardized.size(); ++number) {
        const auto& byte = kStandardized[number];
        // A shorter reply simply lacks the later status bytes; the test keeps the index below
        // within the vector.
        if (byte.offset >= reply.size()) {
            continue;
        }
        // With 0x09 in byte 9, bit 0 gives "A status is simulated." and bit 3, which has a null
        // entry, gives "Standardized status 1, bit 3 (reserved)."
        for (int bit = 0; bit < 8; ++bit) {
            if ((reply[byte.offset] & (1 << bit)) == 0) {
                continue;
            }
            const char* sentence = byte.sentences[static_cast<std::size_t>(bit)];
            sentences.emplace_back(
                sentence != nullptr
                    ? std::string(Tr("Session", sentence))
                    : Say(Tr("Session", "Standardized status %zu, bit %d (reserved)."), number,
                          bit));
        }
    }
    return sentences;
}

}  // namespace tsl::session
