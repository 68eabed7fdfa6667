/*
 * Turns recorded JSON entries into text for people: listing lines for an entry, a line for a
 * device, and the pages of a report. Summary words an entry by its kind and RecordValueText words
 * a single value, and the listing and the report share both. The report first groups entries by
 * session, then sets the sessions in order of first appearance, carrying the last known
 * configuration from one to the next. Missing or mistyped members mostly read as null, false or
 * empty text, so an incomplete entry can still be shown.
 */
#include "session/record/record_text.h"
#include "session/record/page_setter.h"

#include <map>

#include "session/monitor/monitor_log.h"
#include "session/pages/texts.h"
#include "session/record/configuration_fields.h"
#include "session/texts/translation.h"

namespace tsl::session {

namespace {

using Json = nlohmann::ordered_json;

// A member of an object; null for anything else, so a strange entry reads as empty.
const Json& Member(const Json& object, const char* key) {
    // Static, so the returned reference stays valid. In the other case the reference points into
    // the object passed in, which must outlive it.
    static const Json kNull;
    if (!object.is_object()) {
        return kNull;
    }
    const auto it = object.find(key);
    return it != object.end() ? *it : kNull;
}

// False for a missing member and for a value that is not a boolean.
bool Flag(const Json& object, const char* key) {
    const Json& value = Member(object, key);
    return value.is_boolean() && value.get<bool>();
}

// On a JSON value that is not an object, find gives end, so the null that Member returns can be
// passed here and reads as empty text.
std::string Text(const Json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The value must be a number. Integers skip the float path, which would show 16777217 as 16777216.
std::string Number(const Json& value) {
    return value.is_number_integer() ? std::to_string(value.get<long long>())
                                     : ForPerson(PlainNumber(value.get<float>()));
}

// An entry's kind in the reader's words; the record itself keeps the names.
std::string KindText(const std::string& kind) {
    static const char* const kKinds[] = {
        TrNoop("Session", "session"),     TrNoop("Session", "as-found"),
        TrNoop("Session", "as-left"),     TrNoop("Session", "write"),
        TrNoop("Session", "trim"),        TrNoop("Session", "loop-test"),
        TrNoop("Session", "calibration"), TrNoop("Session", "verify"),
        TrNoop("Session", "outcome")};
    for (const char* known : kKinds) {
        if (kind == known) {
            return Tr("Session", known);
        }
    }
    // A kind outside the list is shown as it was recorded.
    return kind;
}

// "2026-12-17 08:00:00.123 UTC" from the entry's ISO time: the record keeps
// universal time, and a reader in another zone must know it.
std::string When(const Json& entry) {
    std::string time = Text(entry, "time");
    if (time.size() >= 23) {
        // Checked before the resize, which drops the Z. "2026-12-17T08:00:00.123Z" has 24
        // characters, with the T at index 10; a text shorter than 23 is returned unchanged.
        const bool utc = time.size() == 24 && time.back() == 'Z';
        time[10] = ' ';
        time.resize(23);
        if (utc) {
            time += " UTC";
        }
    }
    return time;
}

std::string CommandName(const Json& entry) {
    const auto it = entry.find("command");
    return it != entry.end() && it->is_object() ? Text(*it, "name") : std::string();
}

// Gives text such as: tag "A" -> "B". Without a recorded old value the part before the arrow is
// left out, whereas an old value of null is shown as "none".
std::string FieldChanges(const Json& fields) {
    std::string text;
    if (!fields.is_array()) {
        return text;
    }
    for (const auto& field : fields) {
        if (!field.is_object()) {
            continue;
        }
        text += (text.empty() ? "" : ", ") + Text(field, "field") + " ";
        if (field.contains("old")) {
            text += RecordValueText(field["old"]) + " ";
        }
        text += "-> " + RecordValueText(Member(field, "new"));
    }
    return text;
}

// Joins keys and values as in "pointCount 5"; the keys appear as recorded, untranslated.
std::string ValuesText(const Json& values) {
    std::string text;
    if (!values.is_object()) {
        return text;
    }
    for (const auto& [key, value] : values.items()) {
        text += (text.empty() ? "" : ", ") + key + " " + RecordValueText(value);
    }
    return text;
}

// Chooses the wording by the entry's kind. It reads the keys that the record keeper writes, so a
// key renamed there must be renamed here too.
std::string Summary(const Json& e) {
    const std::string kind = Text(e, "kind");
    if (kind == "session") {
        return Text(e, "program") + " " + Text(e, "version") + ", " + Text(e, "user") + "@" +
               Text(e, "host");
    }
    if (kind == "as-found" || kind == "as-left") {
        const auto it = e.find("configuration");
        // Counts the recorded fields; an entry without a configuration object counts as 0.
        return std::to_string(it != e.end() && it->is_object() ? it->size() : 0) +
               Tr("Session", " fields read");
    }
    if (kind == "write") {
        std::string text = CommandName(e);
        const std::string changes = FieldChanges(Member(e, "fields"));
        const std::string values = ValuesText(Member(e, "values"));
        if (!changes.empty()) {
            text += ": " + changes;
        }
        if (!values.empty()) {
            // The colon follows the command's name once: "name: changes; values", or "name:
            // values" when no field changed.
            text += (changes.empty() ? ": " : "; ") + values;
        }
        return text;
    }
    if (kind == "trim") {
        std::string text = CommandName(e);
        // The entry is const, and indexing a const object with a key it lacks is undefined, so
        // each index is guarded by contains.
        if (e.contains("setValue")) {
            text += Tr("Session", ": set ") + RecordValueText(e["setValue"]);
        }
        if (e.contains("referenceReading")) {
            text += Tr("Session", ", read ") + RecordValueText(e["referenceReading"]);
        }
        if (e.contains("reset")) {
            text += Tr("Session", ": reset ") + RecordValueText(e["reset"]);
        }
        return text;
    }
    if (kind == "calibration") {
        // A check without a pass flag of true is worded as out of tolerance.
        const auto verdict = [&e](const char* check) {
            const Json& result = Member(e, check);
            return Flag(result, "pass") ? std::string(Tr("Session", "within tolerance"))
                                        : std::string(Tr("Session", "out of tolerance"));
        };
        std::string text = Tr("Session", "loop check against ") +
                           Text(Member(e, "meter"), "identity") + Tr("Session", ", tolerance ") +
                           RecordValueText(Member(e, "tolerancePercent")) +
                           Tr("Session", " % of span: as found ") + verdict("asFound");
        // The as-left verdict is added only when the findings hold a trim object; otherwise the
        // as-found verdict stands alone.
        if (Member(e, "trim").is_object()) {
            text += Tr("Session", ", trimmed, as left ") + verdict("asLeft");
        }
        if (e.contains("failure")) {
            text += " (" + Text(e, "failure") + ")";
        }
        return text;
    }
    if (kind == "loop-test") {
        return Flag(e, "fixed")
                   ? Tr("Session", "current fixed at ") + RecordValueText(Member(e, "current"))
                   : Tr("Session", "fixed current released");
    }
    if (kind == "verify") {
        if (Flag(e, "verified")) {
            return Tr("Session", "the device holds every field sent");
        }
        // Only a recorded false means that the read-back failed. An entry from a successful
        // comparison has no such member, so its absence must lead on to the list of fields.
        if (const Json& read = Member(e, "readBack"); read.is_boolean() && !read.get<bool>()) {
            return Tr("Session", "could not be verified: the read-back failed (") +
                   Text(e, "reason") + ")";
        }
        std::string text = Tr("Session", "not taken:");
        // The conditional yields a copy that the loop keeps alive to its end; a missing list
        // becomes an empty array.
        for (const auto& d :
             Member(e, "notTaken").is_array() ? Member(e, "notTaken") : Json::array()) {
            text += " " + Text(d, "field") + Tr("Session", " sent ") +
                    RecordValueText(Member(d, "sent")) + Tr("Session", ", holds ") +
                    RecordValueText(Member(d, "holds")) + ";";
        }
        if (text.back() == ';') {
            text.pop_back();
        }
        return text;
    }
    if (kind == "outcome") {
        return Text(e, "activity") + ": " + Text(e, "text");
    }
    // An unknown kind has no summary, but its line still shows the time and the kind.
    return {};
}

// Makes a column of exactly width bytes that ends in at least one space. With a width of 24, up to
// 23 bytes fit; a longer text keeps 22, then "~" and a space. The width must be at least 2, or the
// unsigned subtraction wraps.
std::string Pad(std::string text, std::size_t width) {
    if (text.size() > width - 1) {
        text = text.substr(0, width - 2) + "~";
    }
    text.resize(width, ' ');
    return text;
}

// A recorded field as the pages show it: the input timeout in seconds, the
// threshold and hysteresis in millivolts; the rest as recorded.
std::string PageValueText(const std::string& key, const Json& value, const Json& configuration) {
    // Quantities and enumerations are recorded as objects, so they are worded here and only bare
    // numbers reach the conversions below.
    if (!value.is_number()) {
        return RecordValueText(value);
    }
    const double counts = value.get<double>();
    // 225 counts are shown as 16 s.
    if (key == "inputTimeout") {
        return ForPerson(PlainNumber(static_cast<float>(counts / 14.0625))) + " s";
    }
    // 88 counts are shown as 100 mV.
    if (key == "inputThreshold") {
        return ForPerson(PlainNumber(static_cast<float>(counts / 0.88))) + " mV";
    }
    if (key == "inputHysteresis") {
        // The divisor depends on another field of the same configuration: 198 counts are 100 mV
        // with bit 0x10 set and 10 mV with it clear or the field missing.
        const Json& bits = Member(configuration, "inputOptionBits");
        const bool dc = bits.is_number_integer() && (bits.get<int>() & 0x10) != 0;
        return ForPerson(PlainNumber(static_cast<float>(counts / (dc ? 1.98 : 19.8)))) + " mV";
    }
    return RecordValueText(value);
}

// The tag of the device as last recorded, trimmed; empty when none was.
std::string LastTag(const std::vector<Json>& entries) {
    // Searches from the newest entry back and stops at the first configuration whose tag is a
    // string, even if trimming leaves it empty. Spaces and zero bytes are removed from the end
    // only.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Json& tag = Member(Member(*it, "configuration"), "tag");
        if (tag.is_string()) {
            std::string text = tag.get<std::string>();
            while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) {
                text.pop_back();
            }
            return text;
        }
    }
    return {};
}

// The pointers refer to entries of the record being reported, which must stay in place while they
// are used. first is set as soon as a session is created; the other single pointers stay null
// until such an entry turns up.
struct SessionEntries {
    const Json* first = nullptr;
    const Json* start = nullptr;
    const Json* found = nullptr;
    const Json* left = nullptr;
    std::vector<const Json*> writes, trims, verifications, outcomes;
};

}  // namespace

// Tests the plain types first, then the two object shapes that field values are recorded in,
// {value, unit} and {code, name}. An object whose value or code is not a number matches neither
// and is shown as JSON.
std::string RecordValueText(const Json& v) {
    if (v.is_null()) {
        return Tr("Session", "none");
    }
    if (v.is_string()) {
        // The quotes make an empty text and spaces at its ends visible.
        return "\"" + v.get<std::string>() + "\"";
    }
    if (v.is_boolean()) {
        return v.get<bool>() ? Tr("Session", "on") : Tr("Session", "off");
    }
    if (v.is_number()) {
        return Number(v);
    }
    if (v.is_object() && v.contains("value") && v["value"].is_number()) {
        const std::string unit = Text(v, "unit");
        return Number(v["value"]) + (unit.empty() ? "" : " " + unit);
    }
    if (v.is_object() && v.contains("code") && v["code"].is_number()) {
        return Text(v, "name") + " (" + Number(v["code"]) + ")";
    }
    // Compact JSON on one line; the replace handler substitutes bytes that are not valid UTF-8,
    // where the default handler would throw.
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::vector<std::string> RecordEntryLines(const Json& entry) {
    std::vector<std::string> lines{
        When(entry) + "  " + KindText(Text(entry, "kind")) + "  " + Summary(entry) +
        (Flag(entry, "simulated") ? Tr("Session", "  (simulated)") : "")};
    const auto it = entry.find("configuration");
    if (it != entry.end() && it->is_object()) {
        for (const auto& [key, value] : it->items()) {
            // The whole configuration goes along because the hysteresis needs the option bits next
            // to it.
            lines.push_back("    " + key + ": " + PageValueText(key, value, *it));
        }
    }
    return lines;
}

// The first entry supplies the maker and type names; the id and the days come from the file list.
std::string RecordDeviceLine(const record::DeviceRecordFiles& files, const Json& first) {
    std::string who;
    if (const auto device = first.find("device"); device != first.end() && device->is_object()) {
        who = Text(Member(*device, "manufacturer"), "name") + " " +
              Text(Member(*device, "deviceType"), "name");
    }
    const auto& days = files.days;
    std::string line = std::to_string(files.device.deviceId) + "  " + who + "  " +
                       std::to_string(days.size()) +
                       (days.size() == 1 ? Tr("Session", " day") : Tr("Session", " days"));
    // Only the two ends of the list are printed as a range, so the days must be in date order.
    if (!days.empty()) {
        line += days.size() == 1 ? " (" + days.front() + ")"
                                 : " (" + days.front() + Tr("Session", " to ") + days.back() + ")";
    }
    return line;
}

std::vector<std::vector<TextRun>> RecordReportPages(const record::RecordEntries& record,
                                                    std::uint32_t deviceId,
                                                    const std::string& technician) {
    std::vector<SessionEntries> sessions;
    std::map<std::string, std::size_t> index;
    for (const auto& e : record.entries) {
        const std::string id = Text(e, "session");
        // The map finds a session by its id, while the vector keeps the order of first appearance.
        // emplace leaves a known id alone, and added tells whether the vector needs a new element
        // for it.
        auto [at, added] = index.emplace(id, sessions.size());
        if (added) {
            sessions.emplace_back().first = &e;
        }
        // Taken after a possible emplace_back, since growth of the vector would invalidate an
        // earlier reference.
        auto& s = sessions[at->second];
        const std::string kind = Text(e, "kind");
        if (kind == "session") {
            s.start = &e;
        } else if (kind == "as-found") {
            s.found = s.found ? s.found : &e;  // the first read is what was found
        } else if (kind == "as-left") {
            s.left = &e;  // the last is what was left
        } else if (kind == "write") {
            s.writes.push_back(&e);
        } else if (kind == "trim" || kind == "loop-test" || kind == "calibration") {
            s.trims.push_back(&e);
        } else if (kind == "verify") {
            s.verifications.push_back(&e);
        } else if (kind == "outcome") {
            s.outcomes.push_back(&e);
        }
    }

    PageSetter pages;
    const std::string tag = LastTag(record.entries);
    pages.line(tag.empty() ? std::string(Tr("Session", "Commissioning Record"))
                           : Tr("Session", "Commissioning Record: ") + tag,
               ReportFont::BoldUnderlined);
    std::string device = Tr("Session", "Device ID ") + std::to_string(deviceId);
    // The names come from the first entry; with an empty record the line holds the id alone.
    if (!record.entries.empty()) {
        const auto& d = Member(record.entries.front(), "device");
        device += ", " + Text(Member(d, "manufacturer"), "name") + " " +
                  Text(Member(d, "deviceType"), "name");
    }
    pages.line(device);
    for (const auto& notice : record.notices) {
        pages.line(Tr("Session", "Note: ") + notice);
    }
    if (sessions.empty()) {
        pages.gap();
        pages.line(Tr("Session", "Nothing is recorded for this device."));
    }
    // A session that did not read the device first compares with what an
    // earlier session last knew of it.
    const Json* lastKnown = nullptr;
    for (const auto& s : sessions) {
        pages.gap();
        // Reserves room so that the heading does not stand at the foot of a page apart from what
        // follows.
        pages.keep(6);
        std::string heading = Tr("Session", "Session ") + When(*s.first);
        if (s.start) {
            heading += "  " + Summary(*s.start);
        }
        if (Flag(*s.first, "simulated")) {
            heading += Tr("Session", "  (simulated transmitter)");
        }
        pages.line(heading, ReportFont::Bold);
        if (s.found || s.left) {
            pages.gap();
            pages.keep(4);
            // Prefers the session's own first read. Falling back to an earlier session changes the
            // column title to "Earlier"; with neither, the column shows "-".
            const Json* before = s.found ? s.found : lastKnown;
            pages.line(
                Pad(Tr("Session", "Field"), 24) +
                    Pad(s.found || !before ? Tr("Session", "As found") : Tr("Session", "Earlier"),
                        29) +
                    Tr("Session", "As left"),
                ReportFont::Bold);
            // A named object, so both conditionals yield references and the iterators below point
            // into the entry itself, not into a temporary.
            const Json none = Json::object();
            const Json& found = before ? Member(*before, "configuration") : none;
            const Json& left = s.left ? Member(*s.left, "configuration") : none;
            // Rows follow the field table, not the entry, so a recorded key that the table lacks
            // gets no row.
            for (const auto& field : ConfigurationFields()) {
                const auto a = found.find(field.key);
                const auto b = left.find(field.key);
                const std::string was =
                    a != found.end() ? PageValueText(field.key, *a, found) : "-";
                const std::string is = b != left.end() ? PageValueText(field.key, *b, left) : "-";
                // Compares the recorded values, not their texts, so a change is starred even where
                // padding cuts off the differing part. A field missing on either side is never
                // starred.
                const bool changed = a != found.end() && b != left.end() && *a != *b;
                // The two padded columns take 53 of the 82 characters of a line; a last column
                // longer than 29 continues on the next line.
                pages.line(Pad(std::string(changed ? "* " : "  ") + field.key, 24) + Pad(was, 29) +
                           is);
            }
        }
        // Prints a titled section, or nothing at all for an empty list. The two rows kept together
        // hold the title and its first entry.
        const auto list = [&pages](const char* title, const std::vector<const Json*>& entries) {
            if (entries.empty()) {
                return;
            }
            pages.gap();
            pages.keep(2);
            pages.line(title, ReportFont::Bold);
            for (const Json* e : entries) {
                const std::string when = When(*e);
                // Drops the date, which the session heading shows: "2026-12-17 08:00:00.123 UTC"
                // becomes "08:00:00.123 UTC".
                pages.line((when.size() > 11 ? when.substr(11) : when) + "  " + Summary(*e));
            }
        };
        list(Tr("Session", "Writes"), s.writes);
        list(Tr("Session", "Trims and loop tests"), s.trims);
        list(Tr("Session", "Verifications"), s.verifications);
        list(Tr("Session", "Operations"), s.outcomes);
        // What was left is newer knowledge than what was found. A session without either keeps the
        // value from before it.
        if (s.left || s.found) {
            lastKnown = s.left ? s.left : s.found;
        }
    }
    // Who answers for the record, and who saw it done.
    pages.gap();
    // Three lines of 20 pixels and two gaps of 10 need 80, and five rows reserve 100, so the
    // signing block stays on one page.
    pages.keep(5);
    pages.line(Tr("Session", "Technician: ") + technician);
    pages.gap();
    pages.line(Tr("Session", "Signature: ______________________________   Date: ______________"));
    pages.gap();
    pages.line(Tr("Session", "Witness:   ______________________________   Date: ______________"));
    // Comes last: it writes the total number of pages on each page and moves the pages out.
    return pages.take();
}

}  // namespace tsl::session
