/*
 * Carries a change of a device's universal fields from text to command bytes and back to a check.
 * ParseUniversalSettings reads FIELD=VALUE items, RefusalFor compares the settings with what the
 * device told, UniversalWrites builds the requests, and CompareReadBack sets the settings against
 * a later reading. RefusalFor has to come before UniversalWrites: some commands write several
 * fields at once, and the fields not being changed are filled from the device record. A new field
 * needs its place in the key list, KeysOf, empty, the parser, the writes and the comparison, as
 * these are kept in step by hand.
 */
#include "session/devices/universal_settings.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "device/command_table.h"
#include "hart/packed_ascii.h"
#include "hart/reference_tables.h"
#include "hart/text_field.h"
#include "session/record/configuration_fields.h"
#include "session/texts/translation.h"

namespace tsl::session {

namespace {

namespace cmd = device::cmd;

// Requests of the universal and common-practice commands, built whole here.
class UniversalRequest final : public hart::HARTConcreteCommand {
  public:
    UniversalRequest(std::uint16_t number, bool write) {
        commandNumber = number;
        isWrite = write;
        addressMode = 1;  // the identification before found the long address
    }
    // Nothing is left to encode when the command is sent: UniversalWrites has already put the
    // bytes into requestData.
    void EncodeRequest() override {}
    void DecodeReply() override {}
};

// Trimmed, so that UnitsOf can compare the label with typed text exactly and the messages show no
// padding.
std::string UnitsName(std::uint8_t code) {
    return TrimmedText(hart::UnitsLabel(code));
}

// The whole text must be the number: "1.5x" stops at the x and is refused, as are a leading blank
// or plus sign. from_chars ignores the locale, so the decimal sign is a point. It also accepts
// "inf" and "nan", which the isfinite test turns away.
std::optional<float> FloatOf(const std::string& text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Reads into 64 bits and checks the limit before narrowing; cast first, 256 would pass as 0 in one
// byte. A minus sign is refused because the target of from_chars is unsigned.
template <typename Whole>
std::optional<Whole> WholeOf(const std::string& text, std::uint64_t largest) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end || value > largest) {
        return std::nullopt;
    }
    return static_cast<Whole>(value);
}

// A number is taken as the code itself, even when that code has no label. Other text must match a
// label exactly, capitals included; if two codes share a label, the lower one is returned.
std::optional<std::uint8_t> UnitsOf(const std::string& text) {
    if (auto code = WholeOf<std::uint8_t>(text, 253)) {
        return code;
    }
    for (int c = 1; c < 254; ++c) {
        const auto name = UnitsName(static_cast<std::uint8_t>(c));
        if (!name.empty() && name == text) {
            return static_cast<std::uint8_t>(c);
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> DateOf(const std::string& text) {
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The fixed layout YYYY-MM-DD is checked first, so the substr calls below stay inside the
    // text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto year = WholeOf<int>(text.substr(0, 4), 9999);
    const auto month = WholeOf<int>(text.substr(5, 2), 99);
    const auto day = WholeOf<int>(text.substr(8, 2), 99);
    // The month is checked before it indexes kDays. The years end at 2155 because the offset from
    // 1900 must fit one byte, 255 at most.
    if (!year || !month || !day || *year < 1900 || *year > 2155 || *month < 1 || *month > 12 ||
        *day < 1 || *day > kDays[*month - 1]) {
        return std::nullopt;
    }
    // For 2024-03-15 this gives 15 << 16 | 3 << 8 | 124, which is 0x0F037C.
    return static_cast<std::uint32_t>(*day << 16 | *month << 8 | (*year - 1900));
}

// The reverse of DateOf, without its checks: a device that holds a zero date shows as 1900-00-00.
// The buffer has room even for a three-digit month and a five-digit day.
std::string DateText(std::uint32_t date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", 1900 + (date & 0xFF), (date >> 8) & 0xFF,
                  date >> 16);
    return text;
}

// Brings the text to the field's full length, then packs it at six bits a character, so eight
// characters take six bytes. The bytes are appended, which makes the order of the calls the order
// of the fields in the request.
void PutText(hart::HARTCommand& command, const std::string& text, std::size_t length) {
    for (const auto b : hart::PackField(hart::FixedText(text, length), length)) {
        command.requestData.push_back(b);
    }
}

void PutFloat(hart::HARTCommand& command, float value) {
    // The offset is the present size, so the float lands behind the bytes already there.
    command.PutFloat(command.requestData.size(), value);
}

}  // namespace

// Names every field by hand. A field left out here would make ParseUniversalSettings answer
// "nothing to set" when it is the one field given.
bool UniversalSettings::empty() const {
    return !tag && !descriptor && !date && !message && !finalAssemblyNumber && !longTag &&
           !pollAddress && !loopCurrentMode && !damping && !upperRangeValue && !lowerRangeValue &&
           !rangeUnits && !pvUnits && !transferFunction;
}

// This order is what WritableKeys returns and what the message for an unknown field lists. KeysOf
// repeats it in its own table.
const std::vector<std::string>& UniversalSettingKeys() {
    static const std::vector<std::string> keys{"tag",
                                               "longTag",
                                               "descriptor",
                                               "message",
                                               "date",
                                               "pollAddress",
                                               "loopCurrentMode",
                                               "pvUnits",
                                               "rangeUnits",
                                               "upperRangeValue",
                                               "lowerRangeValue",
                                               "damping",
                                               "transferFunction",
                                               "finalAssemblyNumber"};
    return keys;
}

// Lists the fields that hold a value, whatever the value: a damping of 0 or an empty tag still
// counts as set.
std::vector<std::string> KeysOf(const UniversalSettings& s) {
    const std::vector<std::pair<std::string, bool>> set{
        {"tag", s.tag.has_value()},
        {"longTag", s.longTag.has_value()},
        {"descriptor", s.descriptor.has_value()},
        {"message", s.message.has_value()},
        {"date", s.date.has_value()},
        {"pollAddress", s.pollAddress.has_value()},
        {"loopCurrentMode", s.loopCurrentMode.has_value()},
        {"pvUnits", s.pvUnits.has_value()},
        {"rangeUnits", s.rangeUnits.has_value()},
        {"upperRangeValue", s.upperRangeValue.has_value()},
        {"lowerRangeValue", s.lowerRangeValue.has_value()},
        {"damping", s.damping.has_value()},
        {"transferFunction", s.transferFunction.has_value()},
        {"finalAssemblyNumber", s.finalAssemblyNumber.has_value()}};
    std::vector<std::string> keys;
    for (const auto& [key, present] : set) {
        if (present) {
            keys.push_back(key);
        }
    }
    return keys;
}

// Gives one field of the record as JSON, null when the device did not tell it. Coded fields become
// an object with code and name, so a reader can take either; the others are plain strings or
// numbers.
nlohmann::ordered_json UniversalFieldJson(const UniversalDevice& d, const std::string& key) {
    using Json = nlohmann::ordered_json;
    const auto text = [](const std::optional<std::string>& v) { return v ? Json(*v) : Json(); };
    const auto units = [](const std::optional<std::uint8_t>& v) {
        // Pairs that begin with a string make a JSON object here, and ordered_json keeps code
        // before name.
        return v ? Json{{"code", *v}, {"name", UnitsName(*v)}} : Json();
    };
    const auto number = [](const std::optional<float>& v) {
        // The float's shortest text, read back as a number: no double's noise.
        return v ? Json::parse(ShortestFloatText(*v)) : Json();
    };
    if (key == "tag") {
        return text(d.tag);
    }
    if (key == "longTag") {
        return text(d.longTag);
    }
    if (key == "descriptor") {
        return text(d.descriptor);
    }
    if (key == "message") {
        return text(d.message);
    }
    if (key == "date") {
        return d.date ? Json(DateText(*d.date)) : Json();
    }
    if (key == "pollAddress") {
        return d.pollAddress;
    }
    if (key == "pvUnits") {
        return units(d.pv ? std::optional(d.pv->units) : std::nullopt);
    }
    if (key == "rangeUnits") {
        return units(d.rangeUnits);
    }
    if (key == "upperRangeValue") {
        return number(d.upperRangeValue);
    }
    if (key == "lowerRangeValue") {
        return number(d.lowerRangeValue);
    }
    if (key == "damping") {
        return number(d.damping);
    }
    if (key == "transferFunction") {
        return d.transferFunction ? Json{{"code", *d.transferFunction},
                                         {"name", TransferFunctionName(*d.transferFunction)}}
                                  : Json();
    }
    if (key == "finalAssemblyNumber") {
        return d.finalAssemblyNumber ? Json(*d.finalAssemblyNumber) : Json();
    }
    // Reached by an unknown key, and by loopCurrentMode, for which UniversalDevice has no field.
    return Json();
}

// Protection or a lock leaves no key at all. An unanswered write-protect query, or the code 250,
// does not count as protection. The range and tag groups are listed even if the device did not
// tell them; RefusalFor deals with that.
std::vector<std::string> WritableKeys(const UniversalDevice& d) {
    std::vector<std::string> keys;
    if ((d.writeProtect && *d.writeProtect == 1) || d.locked.value_or(false)) {
        return keys;
    }
    for (const auto& key : UniversalSettingKeys()) {
        // The long tag and the loop current mode exist from HART 6 on.
        if ((key != "longTag" && key != "loopCurrentMode") || d.identity.universalRevision >= 6) {
            keys.push_back(key);
        }
    }
    return keys;
}

// All or nothing: the items go into a local record that replaces s at the very end, so on failure
// s stays as it was and why tells of the first bad item. If a field is given twice, the later
// value wins.
bool ParseUniversalSettings(const std::vector<std::string>& items, UniversalSettings& s,
                            std::string& why) {
    UniversalSettings read;
    for (const auto& item : items) {
        // The first equals sign divides the item, so "tag=A=B" sets the tag to "A=B". A missing
        // sign or an empty name is refused; an empty value goes on to the field's own check.
        const auto equals = item.find('=');
        if (equals == std::string::npos || equals == 0) {
            why = "\"" + item + "\" is not FIELD=VALUE";
            return false;
        }
        const auto key = item.substr(0, equals);
        const auto value = item.substr(equals + 1);
        // Width is an upper limit; PutText pads shorter text when the request is built. Packed
        // ASCII has no small letters, which is why they are refused here rather than changed
        // without notice.
        const auto text = [&](std::optional<std::string>& field, std::size_t width) {
            if (value.size() > width || !hart::IsPackable(value)) {
                why = key + ": \"" + value + "\" is not " + std::to_string(width) +
                      " characters a HART device can hold (capitals, digits, blanks and "
                      "punctuation)";
                return false;
            }
            field = value;
            return true;
        };
        const auto number = [&](std::optional<float>& field) {
            // The field is assigned even when the parse fails; that does no harm, since the whole
            // local record is then dropped.
            field = FloatOf(value);
            if (!field) {
                why = key + ": \"" + value + "\" is not a number (with a decimal point)";
            }
            return field.has_value();
        };
        const auto units = [&](std::optional<std::uint8_t>& field) {
            field = UnitsOf(value);
            if (!field) {
                why = key + ": \"" + value + "\" is not a HART units code or name";
            }
            return field.has_value();
        };
        bool ok = true;
        if (key == "tag") {
            ok = text(read.tag, hart::kTagLength);
        } else if (key == "descriptor") {
            ok = text(read.descriptor, hart::kDescriptorLength);
        } else if (key == "message") {
            ok = text(read.message, hart::kMessageLength);
        } else if (key == "longTag") {
            // Latin-1 on the wire, 32 characters.
            if (value.size() > 32) {
                why = key + ": \"" + value + "\" is longer than 32 characters";
                ok = false;
            } else {
                read.longTag = value;
            }
        } else if (key == "date") {
            read.date = DateOf(value);
            if (!read.date) {
                why = key + ": \"" + value + "\" is not a date from 1900-01-01 to 2155-12-31";
                ok = false;
            }
        } else if (key == "finalAssemblyNumber") {
            // The number travels in three bytes, so 0xFFFFFF is the largest that fits.
            read.finalAssemblyNumber = WholeOf<std::uint32_t>(value, 0xFFFFFF);
            if (!read.finalAssemblyNumber) {
                why = key + ": \"" + value + "\" is not a whole number from 0 to 16777215";
                ok = false;
            }
        } else if (key == "loopCurrentMode") {
            if (value == "enabled" || value == "1") {
                read.loopCurrentMode = 1;
            } else if (value == "disabled" || value == "0") {
                read.loopCurrentMode = 0;
            } else {
                why = key + ": \"" + value + "\" is not enabled or disabled";
                ok = false;
            }
        } else if (key == "pollAddress") {
            read.pollAddress = WholeOf<std::uint8_t>(value, 63);
            if (!read.pollAddress) {
                why = key + ": \"" + value + "\" is not a poll address from 0 to 63";
                ok = false;
            }
        } else if (key == "damping") {
            ok = number(read.damping);
            // Reads the value only after the parse succeeded, as the optional is empty otherwise.
            // Zero is accepted.
            if (ok && *read.damping < 0.0f) {
                why = key + ": a damping is not negative";
                ok = false;
            }
        } else if (key == "upperRangeValue") {
            ok = number(read.upperRangeValue);
        } else if (key == "lowerRangeValue") {
            ok = number(read.lowerRangeValue);
        } else if (key == "rangeUnits") {
            ok = units(read.rangeUnits);
        } else if (key == "pvUnits") {
            ok = units(read.pvUnits);
        } else if (key == "transferFunction") {
            if (value == "linear") {
                read.transferFunction = 0;
            } else if (value == "square root") {
                read.transferFunction = 1;
            } else {
                // Other codes have no word to type, so they are given as numbers; "0" and "1" work
                // here too and mean the same as the two names.
                read.transferFunction = WholeOf<std::uint8_t>(value, 249);
                if (!read.transferFunction) {
                    why = key + ": \"" + value +
                          "\" is not a transfer function (linear, square "
                          "root or a HART code)";
                    ok = false;
                }
            }
        } else {
            // The lambda is called on the spot, so the list of names is built just when this
            // message is needed and follows UniversalSettingKeys.
            why = "\"" + key + "\" is not a field qtx set writes (" + [] {
                std::string list;
                for (const auto& k : UniversalSettingKeys()) {
                    list += (list.empty() ? "" : ", ") + k;
                }
                return list;
            }() + ")";
            ok = false;
        }
        if (!ok) {
            return false;
        }
    }
    // Each accepted item sets a field, so this is reached with an empty record just when there
    // were no items.
    if (read.empty()) {
        why = "nothing to set: give FIELD=VALUE";
        return false;
    }
    s = std::move(read);
    return true;
}

// Tells why the settings cannot be written to this device, or gives empty text when they can. It
// reads the record and sends nothing, so a refusal leaves the device untouched. The first reason
// found is returned, protection before the others.
std::string RefusalFor(const UniversalSettings& s, const UniversalDevice& d) {
    // A lock by another master refuses writes as a protection does.
    if ((d.writeProtect && *d.writeProtect == 1) || d.locked.value_or(false)) {
        return Tr("Session", kWriteProtectedText);
    }
    // Below revision 6 UniversalWrites sends the address without a mode, so the request would
    // otherwise be dropped without a word.
    if (s.loopCurrentMode && d.identity.universalRevision < 6) {
        return Say(Tr("Session",
                      "loopCurrentMode: a HART %d device's current follows its poll address; "
                      "nothing was sent."),
                   static_cast<int>(d.identity.universalRevision));
    }
    if (s.longTag && d.identity.universalRevision < 6) {
        return Say(Tr("Session", "longTag: a HART %d device has no long tag; nothing was sent."),
                   static_cast<int>(d.identity.universalRevision));
    }
    // One command carries the units and both range values. If the device did not tell them,
    // UniversalWrites would fill the gaps with 250 and 0.0 and overwrite the real range.
    if ((s.upperRangeValue || s.lowerRangeValue || s.rangeUnits) &&
        (!d.upperRangeValue || !d.lowerRangeValue || !d.rangeUnits)) {
        return Tr(
            "Session",
            "The device did not tell its range (command 15), so it cannot be changed; nothing "
            "was sent.");
    }
    // The same holds for these three, which share one command: changing the tag alone sends the
    // descriptor and date again, and unknown ones would be written as blanks and zeros.
    if ((s.tag || s.descriptor || s.date) && (!d.tag || !d.descriptor || !d.date)) {
        return Tr(
            "Session",
            "The device did not tell its tag, descriptor and date (command 13), so they cannot "
            "be changed; nothing was sent.");
    }
    return {};
}

// Builds the requests in the order they are to be sent, with one command for each group of fields
// that travel together. The fallbacks inside value_or for a value the device did not tell are not
// meant to reach the wire; RefusalFor turns such settings away beforehand.
std::vector<std::unique_ptr<hart::HARTCommand>> UniversalWrites(const UniversalSettings& s,
                                                                const UniversalDevice& d) {
    std::vector<std::unique_ptr<hart::HARTCommand>> writes;
    // The reference stays good while the vector grows, because the vector moves the pointers and
    // not the commands they own.
    const auto make = [&writes](std::uint16_t number) -> hart::HARTCommand& {
        writes.push_back(std::make_unique<UniversalRequest>(number, true));
        return *writes.back();
    };
    if (s.tag || s.descriptor || s.date) {
        auto& w = make(cmd::WriteTagDescriptorDate);
        PutText(w, s.tag.value_or(d.tag.value_or("")), hart::kTagLength);
        PutText(w, s.descriptor.value_or(d.descriptor.value_or("")), hart::kDescriptorLength);
        const auto date = s.date.value_or(d.date.value_or(0));
        // Day, month and year offset go out in that order; each cast keeps the low byte of what
        // was shifted down.
        w.requestData.push_back(static_cast<std::uint8_t>(date >> 16));
        w.requestData.push_back(static_cast<std::uint8_t>(date >> 8));
        w.requestData.push_back(static_cast<std::uint8_t>(date));
    }
    if (s.message) {
        PutText(make(cmd::WriteMessage), *s.message, hart::kMessageLength);
    }
    if (s.finalAssemblyNumber) {
        // The number is the whole request, so it starts at offset 0.
        make(cmd::WriteFinalAssemblyNumber).PutU24(0, *s.finalAssemblyNumber);
    }
    if (s.longTag) {
        auto& w = make(cmd::WriteLongTag);
        // The field is sent at its full 32 bytes, the rest filled with NULs. Unlike the short tag
        // it is not packed: one character takes one byte.
        for (std::size_t i = 0; i < 32; ++i) {
            w.requestData.push_back(
                i < s.longTag->size() ? static_cast<std::uint8_t>((*s.longTag)[i]) : 0);
        }
    }
    if (s.damping) {
        PutFloat(make(cmd::WriteDamping), *s.damping);
    }
    if (s.upperRangeValue || s.lowerRangeValue || s.rangeUnits) {
        auto& w = make(cmd::WriteRangeValues);
        // Units first, then the upper value, then the lower. With 0 to 50 held in units code 57
        // and only the upper value set to 100, the request is 57, 100, 0.
        w.requestData.push_back(s.rangeUnits.value_or(d.rangeUnits.value_or(250)));
        PutFloat(w, s.upperRangeValue.value_or(d.upperRangeValue.value_or(0.0f)));
        PutFloat(w, s.lowerRangeValue.value_or(d.lowerRangeValue.value_or(0.0f)));
    }
    if (s.pvUnits) {
        make(cmd::WritePvUnits).requestData.push_back(*s.pvUnits);
    }
    if (s.transferFunction) {
        make(cmd::WritePvTransferFunction).requestData.push_back(*s.transferFunction);
    }
    // Last: the device answers at its new address from then on.
    if (s.pollAddress || s.loopCurrentMode) {
        // A change of the mode alone sends the present address again, since the command always
        // writes it. On a HART 7 device, pollAddress=5 alone gives the bytes 5 and 0; with
        // loopCurrentMode=enabled it gives 5 and 1.
        const auto address = s.pollAddress.value_or(d.pollAddress);
        auto& w = make(cmd::WritePollingAddress);
        w.requestData.push_back(address);
        // From HART 6 the loop current mode goes with it: the current stays
        // live at address 0 and is parked at 4 mA elsewhere, as before HART 6.
        if (d.identity.universalRevision >= 6) {
            w.requestData.push_back(s.loopCurrentMode.value_or(address == 0 ? 1 : 0));
        }
    }
    return writes;
}

// Lists the settings the device holds otherwise after the writes; an empty list means that the
// compared ones arrived. Just the fields that were set are looked at, and a value the device did
// not tell shows as "nothing". The loop current mode is not compared, as the record has no field
// for it.
std::vector<HeldOtherwise> CompareReadBack(const UniversalSettings& s,
                                           const UniversalDevice& after) {
    std::vector<HeldOtherwise> differ;
    const auto text = [&](const char* key, const std::optional<std::string>& sent,
                          const std::optional<std::string>& held) {
        // Padding is not a difference: "PUMP 1 " sent and "PUMP 1" held are equal. An empty text
        // sent also equals one that was not told.
        if (sent && TrimmedText(*sent) != held.value_or("")) {
            differ.push_back(
                {key, "\"" + *sent + "\"", held ? "\"" + *held + "\"" : std::string("nothing")});
        }
    };
    const auto number = [&](const char* key, const std::optional<float>& sent,
                            const std::optional<float>& held, const std::string& unit) {
        // Compared exactly, without a tolerance, so a device that rounds or limits the value is
        // reported with both numbers.
        if (sent && (!held || *held != *sent)) {
            differ.push_back({key, ShortestFloatText(*sent) + unit,
                              held ? ShortestFloatText(*held) + unit : std::string("nothing")});
        }
    };
    const auto code = [&](const char* key, const std::optional<std::uint8_t>& sent,
                          const std::optional<std::uint8_t>& held, bool isUnits) {
        if (sent && (!held || *held != *sent)) {
            const auto name = [isUnits](std::uint8_t c) {
                // Units show as the label with the code behind it, which tells apart codes whose
                // labels look alike; other codes show as the bare number.
                return isUnits ? UnitsName(c) + " (" + std::to_string(c) + ")" : std::to_string(c);
            };
            differ.push_back({key, name(*sent), held ? name(*held) : std::string("nothing")});
        }
    };
    text("tag", s.tag, after.tag);
    text("longTag", s.longTag, after.longTag);
    text("descriptor", s.descriptor, after.descriptor);
    text("message", s.message, after.message);
    // An empty optional never equals a filled one, so a date that was not told is reported as
    // well.
    if (s.date && after.date != s.date) {
        differ.push_back({"date", DateText(*s.date),
                          after.date ? DateText(*after.date) : std::string("nothing")});
    }
    if (s.pollAddress && after.pollAddress != *s.pollAddress) {
        differ.push_back(
            {"pollAddress", std::to_string(*s.pollAddress), std::to_string(after.pollAddress)});
    }
    // The units are read from the reading itself, so without a reading they count as not told.
    code("pvUnits", s.pvUnits, after.pv ? std::optional(after.pv->units) : std::nullopt, true);
    code("rangeUnits", s.rangeUnits, after.rangeUnits, true);
    // Both numbers are labelled with the units read back, not those sent; a difference in the
    // units has its own entry above. When they are unknown, the numbers stand alone, without a
    // trailing blank.
    const auto unit = after.rangeUnits ? " " + UnitsName(*after.rangeUnits) : std::string();
    number("upperRangeValue", s.upperRangeValue, after.upperRangeValue, unit);
    number("lowerRangeValue", s.lowerRangeValue, after.lowerRangeValue, unit);
    number("damping", s.damping, after.damping, " s");
    code("transferFunction", s.transferFunction, after.transferFunction, false);
    if (s.finalAssemblyNumber && after.finalAssemblyNumber != s.finalAssemblyNumber) {
        differ.push_back({"finalAssemblyNumber", std::to_string(*s.finalAssemblyNumber),
                          after.finalAssemblyNumber ? std::to_string(*after.finalAssemblyNumber)
                                                    : std::string("nothing")});
    }
    return differ;
}

}  // namespace tsl::session
