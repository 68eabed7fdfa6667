/*
 * Turns a command number and the response byte of its reply into English text. Bytes with the top
 * bit set are read as communication error flags and leave early. The remaining codes are sorted by
 * kindOf into classes, and the class decides whether the text comes from a table keyed by code
 * alone, from a table keyed by code and command, or from a numbered fallback sentence. The class
 * ranges and the tables must agree, because a row is found only when kindOf sends its code to the
 * table that holds it. The tables are constant and no call leaves state behind.
 */
#include "hart/response_text.h"

#include <cstdio>
#include <iterator>
#include <vector>

namespace tsl::hart {

namespace {

// A code that has one meaning whatever the command was, so the lookup compares the code and
// ignores the command number.
struct SingleDefinition {
    int code;
    // Points at a string literal, which lives as long as the program, so rows own no text and
    // nothing has to be freed.
    const char* text;
};

// A code whose meaning depends on the command it answers. The same code therefore appears in
// several rows, each with its own commands and text.
struct MultipleDefinition {
    int code;
    // The commands for which this row's text applies. Within one table a command should appear
    // under a given code once, since the search stops at the first match and a second row would
    // never be seen.
    std::vector<int> commands;
    const char* text;
};

// Shown word for word, spelling included; the event texts use the
// protocol's own names for a device's event definitions.
// clang-format off
constexpr SingleDefinition kSingleDefinitions[] = {
    {2, "Invalid Selection: The code or index was not allowed in this command or for this field device."},
    {3, "Passed Parameter Too Large: The value of a parameter was too large and the command could not be executed in the field device"},
    {4, "Passed Parameter Too Small: The value of the parameter was too small and the command could not be executed in the field device."},
    {5, "Too Few Data Bytes Received: The number of bytes contained in the message was less than required to execute the command."},
    {6, "Device-Specific Command Error: A error has occured for which a Command-Specific Response Code has not been defined."},
    {7, "In Write Protect Mode: The field device is Write Protected and cannot accept this write command"},
    {16, "Access Restricted: The command is not allowed with the device in its current operating mode."},
    {17, "Invalid Device Variable Index: The requested Device Variable does not exist in this field device"},
    {18, "Invalid Units Code: The requested units code is not supported within the context of this command, Device Variable, or Dynamic Variable"},
    {19, "Device Variable Index Not Allowed; This Device Variable is not supported by the required command or operation."},
    {20, "Invalid Extended Command Number: The Extended Command Number was less than 512"},
    {21, "Invalid I/O card number: The I/O System does not have an I/O card in the (logical) slot indicated in the command's request data bytes."},
    {22, "Invalid Channel number: The I/O card does not have the channel indicated in the command's request data bytes"},
    {23, "Sub-device Response Too Long: The I/O System received a response from the sub-device that contained more bytes than the I/O System can forward in a single response packet."},
    {32, "Busy: Either the device is busy performing a function that cannot be interrupted or all delayed response buffers are used."},
    {33, "Delayed Response Initiated: The command could not be serviced in the time given by the Data Link Layer."},
    {34, "Delayed Response Running: The execution of the delayed response is not yet finished."},
    {35, "Delayed Response Dead: For intelligent bridging devices; field device did not reply to the request"},
    {36, "Delayed Response Conflict: The requested command would cause a conflict with a delayed response currently executing in the Field Device."},
    {60, "Payload Too Long: The Command payload does not fit in the WirelessHART PDU"},
    {61, "No Buffers Available: The device had no buffers available to accept the WirelessHART DLPDU."},
    {62, "No Alarm/Event buffers Available: The device had no alarm/event buffers available to accept the WirelessHART DLPDU."},
    {63, "Priority Too Low: The pirority of the DLPDU was too low for the device to accept the WirelessHART DLPDU."},
    {64, "Command Not Implemented"},
};

// Rows for the codes that kindOf classes as MultipleError. Code 9 shows why the command is needed:
// for command 35 it means the lower range value is too high, for command 38 a configuration change
// counter mismatch. The vectors keep this table from being constexpr like the one above, so it is
// filled when the program starts.
const MultipleDefinition kErrorDefinitions[] = {
    {9, {18, 89}, "Invalid Date Code Detected:"},
    {9, {35, 65}, "Lower Range Value Too High: Lower Range Value was above the Upper Transducer Limit or some other physical device limitation is exceeded."},
    {9, {36, 37, 43, 52, 82}, "Applied Process Too High: The process applied to the field device was too high."},
    {9, {38}, "Configuration Change Counter Mismatch: The Configuration Change Counter value did not match the current device value.  The Configuration Changed bit remains set."},
    {9, {45, 46, 67, 68}, "Not In Proper Current Mode: The field device is not in Fixed Current Mode or the current has not been set to the proper value."},
    {9, {72}, "Unable to Squawk (e.g. no local operator interface):"},
    {9, {75}, "No Sub-Device Found"},
    {9, {78}, "Invalid Command requested (e.g. Command 31 or 78):"},
    {9, {97, 99}, "Bad Trigger Action:"},
    {9, {102}, "Invalid Sub-device Index:"},
    {9, {103, 104, 105, 107, 108}, "Invalid Burst Message: The Burst Message number is not supported by the field device."},
    {9, {109, 118}, "Insufficient bandwidth: There is not enough bandwidth available to enable the designated burst message."},
    {9, {117}, "Invalid Event Specification Number:"},
    {9, {513}, "SI Units Restriction Failed: Not all Units Codes currently configured are SI Compliant."},
    {9, {524}, "Starting Status Map Index must be an even value."},
    {9, {530}, "Sub-Device already exists: Attempt to add new Sub-Device failed"},
    {10, {35, 65}, "Lower Range Value Too Low: Lower Range Value was below the Lower Transducer Limit or some other physical device limitation is exceeded."},
    {10, {36, 37, 43, 52, 82}, "Applied Process Too Low: The process applied to the field device was too low."},
    {10, {71}, "Invalid Local Panel Lock Code: The code received by the field device is not supported or is not a legal code."},
    {10, {79}, "Invalid Write Device Variable Command Code:"},
    {10, {97}, "Invalid Date"},
    {10, {99}, "Bad Command Data:"},
    {10, {113}, "Invalid Capture Mode Code"},
    {10, {530}, "Bad device identity: Expanded Device Type Code and Long Tag cannot both be null"},
    {11, {35, 65}, "Upper Range Value Too High: Upper Range Value was above the Upper Transducer Limit."},
    {11, {40, 45, 46, 66, 67, 68}, "In Multi-drop Mode: The device is in multi-drop and, as a result, the command cannot be executed."},
    {11, {53}, "Invalid Device Variable Code: This Device Variable is not supported by the requested command or operation.  In other words, the Device Variable is valid but you cannot use it with this operation"},
    {11, {71}, "Cannot Lock Panel: The field device is in a mode that does not allow the local panel to be locked."},
    {11, {82}, "Trim Error, Excess Correction Attempted: The difference between the measured and actual value is so large that the field device is unable to correct the value in its calculation."},
    {11, {91, 92, 93}, "Invalid Trend Number"},
    {11, {97}, "Invalid Time:"},
    {11, {104}, "Invalid Device Variable Classification: The Device Variable Classification code included in the write command was not valid for that Device Variable."},
    {11, {113}, "Invalid Slot Number"},
    {12, {35, 65}, "Upper Range Value Too Low: Upper Range Value was below the Lower Transducer Limit."},
    {12, {53, 66, 67, 68, 104}, "Invalid Units Code: The requested units code is not supported within the context of this command, Device Variable, or Dynamic Variable."},
    {12, {97}, "Invalid Device Variable:"},
    {12, {113}, "Command Number Not Supported"},
    {13, {35, 65}, "Upper and Lower Range Values Out Of Limits: The Upper and Lower Range Values are outside the transducer limits or some other physical device limitation has been exceeded."},
    {13, {69}, "Invalid Transfer Function Code: The requested transfer function is not supported for this Analog Channel or Dynamic Variable."},
    {13, {82}, "Computation Error: An arithmetic error was encountered while the field device was attempting to apply the new values in the host application's command request."},
    {13, {97, 99}, "Command Number Not Supported: THe requested command number to be captured is not supported in this field device."},
    {13, {104}, "Invalid Burst Trigger Mode Selection:"},
    {15, {65, 66, 67, 68, 69}, "Invalid Analog Channel Code Number: The analog channel does not exist in this field device."},
    {28, {65}, "Invalid Range Units code: The units code included in the command are not supported by the field device for this Analog Channel or Dynamic Variable."},
    {29, {35}, "Invalid Span: The lower and upper values send constitute an invalid span."},
};

// Rows for the codes that kindOf classes as MultipleWarning, here 8, 14 and 30. A row with any
// other code would also need kindOf and the fallback choice in ResponseText to know it, or its
// text would be missed or its fallback would call the code undefined.
const MultipleDefinition kWarningDefinitions[] = {
    {8, {1, 2, 3, 9, 33, 60, 61, 62, 78, 110}, "Update Failure: The real-time date returned from the field device has not changed since the last time it was read."},
    {8, {34, 55, 59, 64, 92, 99, 523, 524}, "Set to Nearest Possible Value: The data sent to the field device has been rounded or truncated due to limitations within the field device."},
    {8, {48}, "Update In Progress:"},
    {8, {65}, "Set to Nearest Possible Value (Upper or Lower Range Pushed):"},
    {8, {79}, "Device Family status bits not set:"},
    {8, {84, 531}, "Duplicate ID (Long Tag or Unique ID): This device's long tag is the same as another device's on this I/O Card and Channel; or this device's Unique ID is the same as another device connected to the I/O System"},
    {8, {93}, "Trend not active:"},
    {8, {97}, "Sampling Time Adjusted"},
    {8, {103, 117, 118}, "Update Times Adjusted: The Update Period in the command was invalid.  The device has corrected the period in the response."},
    {8, {104, 107, 108}, "Burst Condition Conflict: e.g., Device Variable Classification corrected to match Device Variable being triggered on"},
    {8, {106}, "All but running delayed responses flushed: A delayed response is being performed by the field device that may not be interrupted or cancelled."},
    {8, {109}, "Update Period Increased: There is insufficient bandwidth to fulfill the publish rate requirement.  The Burst Message is enabled at a reduced rate."},
    {8, {113}, "Capture Mode Code set to \"Catch data from BACK messages\": e.g. the Field Device supports WirelessHART."},
    {8, {119}, "Not ALl Events Cleared: or (when publishing an Event Notification) one or more events is pending for this or another Event Specification."},
    {14, {9}, "Dynamic Variables Returned for Device Variables: The field device does not expose any Device Variables."},
    {14, {35, 36, 65, 82}, "Span Too Small: The Span, as determined from the Upper and Lower Range Values, was below the Minimum Span."},
    {14, {37}, "New Lower Range value Pushed Upper Range Value Over Transducer Limit: The field device used the Lower Range Value requested and modified the Upper Range value accordingly.  Unfortunately the Upper Range Value saturated and the span was not maintained."},
    {14, {79}, "Rate-of-Change limit exceeded: Requested value was returned in command response but Rate-of-Change limit was exceeded. Device Variable tracking to value written at maximum rate allowed."},
    {14, {118}, "Update Rate Uncertain: When a device has not joined a WirelessHART network it does not yet know if there will be sufficient capacity to meet the required notification parameters."},
    {30, {9, 78}, "Command Response Truncated: The device was not able to return as many Device Variables as requested.  This is normally caused by limited Command Buffer length"},
};

// clang-format on

enum class TextKind { None, Single, Undefined, MultipleError, MultipleWarning };

// Picks the class by testing ranges from the most specific to the rest, so the last return takes
// what no test claimed. It expects 0 to 127: a larger value would fall into the open-ended warning
// test, which is why ResponseText removes communication errors before calling it.
TextKind kindOf(int code) {
    if (code == 0) {
        return TextKind::None;
    }
    // These ranges are wider than the single table. Code 1 and codes 37 to 59 land here without
    // having a row, and ResponseText then gives them the undefined text.
    if ((code >= 1 && code <= 7) || (code >= 16 && code <= 23) || (code >= 32 && code <= 64)) {
        return TextKind::Single;
    }
    // These codes have no table at all, so the caller formats the number straight away.
    if ((code >= 24 && code <= 27) || (code >= 96 && code <= 111)) {
        return TextKind::Undefined;
    }
    // Code 31 and the codes from 112 up have no rows in the warning table. They still count as
    // warnings, so their fallback sentence says warning and not error.
    if (code == 8 || code == 14 || code == 30 || code == 31 || code >= 112) {
        return TextKind::MultipleWarning;
    }
    // For input up to 127 this leaves 9 to 13, 15, 28, 29 and 65 to 95.
    return TextKind::MultipleError;
}

// The patterns are this file's own table entries, each with %d conversions only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string format(const char* pattern, int first, int second = 0) {
    // Room for the longest pattern used here, about 70 characters, plus a three-digit code and a
    // five-digit command number. A longer pattern would be cut at 127 characters, not written past
    // the end, because snprintf is given the size.
    char text[128];
    // A pattern with one conversion leaves the second argument unused, which printf-style
    // functions allow, so one helper serves both kinds of sentence.
    std::snprintf(text, sizeof text, pattern, first, second);
    // The array is copied into the returned string before it goes out of scope.
    return text;
}
#pragma GCC diagnostic pop

// Linear search over the half-open range from begin to end for a row that has the code and also
// lists the command. The pointer it returns belongs to the table, so the caller must not free it.
const char* findMultiple(const MultipleDefinition* begin, const MultipleDefinition* end, int code,
                         int command) {
    for (auto row = begin; row != end; ++row) {
        // The code alone does not settle the match. After a row with the right code but other
        // commands, the search goes on to later rows with the same code.
        if (row->code != code) {
            continue;
        }
        for (int listed : row->commands) {
            if (listed == command) {
                return row->text;
            }
        }
    }
    // Null means that this pair has no text of its own, and the caller then builds a fallback
    // sentence with both numbers.
    return nullptr;
}

// Names one error even when several bits are set: the first match in table order is returned. For
// example 0x88 gives Checksum, while 0x8A has both 0x02 and 0x08 set and gives Buffer Overflow.
std::string communicationErrorText(std::uint8_t status) {
    struct Flag {
        std::uint8_t bit;
        const char* text;
    };
    // The order of the entries is the order of precedence, here from the lowest bit to the
    // highest. Moving an entry changes the text shown for bytes with more than one flag.
    constexpr Flag kFlags[] = {
        {0x02, "Buffer Overflow"}, {0x08, "Checksum"}, {0x10, "Framing"},
        {0x20, "Overrun"},         {0x40, "Parity"},
    };
    for (const auto& flag : kFlags) {
        if ((status & 0x80) != 0 && (status & flag.bit) != 0) {
            return std::string("Communications Error: ") + flag.text;
        }
    }
    // Reached when none of the listed bits is set, as with 0x80 alone or with 0x84, whose bit 0x04
    // has no entry.
    return "Communications Error: UNKNOWN";
}

}  // namespace

// Two traces for command 35: code 9 is a MultipleError and finds the row with commands 35 and 65,
// so that row's text comes back. Code 8 is a MultipleWarning with no row for 35, so the result is
// "Multiple Definition Warning Code 8 returned for command 35".
std::string ResponseText(std::uint16_t commandNumber, std::uint8_t responseCode) {
    // Widened to int to match the table fields and the %d conversions. Both unsigned types fit
    // without loss.
    const int code = responseCode;
    const int command = commandNumber;
    // Must come before kindOf, which would class these bytes as warnings. The original byte is
    // passed on because its bits are flags and not a number to look up.
    if (code >= 128) {
        return communicationErrorText(responseCode);
    }
    switch (kindOf(code)) {
        case TextKind::None:
            // Code 0 has nothing to report, so the caller gets an empty string and can tell it
            // from the other codes, which give some text.
            return {};
        case TextKind::Single:
            for (const auto& row : kSingleDefinitions) {
                if (row.code == code) {
                    return row.text;
                }
            }
            // The code lies in a single-definition range but has no row, for example 40.
            return format("Undefined Response Code: %d", code);
        case TextKind::Undefined:
            return format("Undefined Response Code: %d", code);
        case TextKind::MultipleError: {
            if (const char* text = findMultiple(std::begin(kErrorDefinitions),
                                                std::end(kErrorDefinitions), code, command)) {
                return text;
            }
            // No row matched the command. Codes up to 71 are reported as a known
            // multiple-definition code, and 72 to 95 get the sentence that starts with Undefined.
            // Code 9 for command 1 gives "Multiple Definition Error Code 9 returned for command
            // 1".
            return code <= 71
                       ? format("Multiple Definition Error Code %d returned for command %d", code,
                                command)
                       : format(
                             "Undefined Multiple Definition Error Code %d returned for command %d",
                             code, command);
        }
        case TextKind::MultipleWarning: {
            if (const char* text = findMultiple(std::begin(kWarningDefinitions),
                                                std::end(kWarningDefinitions), code, command)) {
                return text;
            }
            // The three codes named here are those with rows in the warning table, so only the
            // command is unknown. For 31 and 112 to 127 the code itself has no definition.
            return (code == 8 || code == 14 || code == 30)
                       ? format("Multiple Definition Warning Code %d returned for command %d", code,
                                command)
                       : format(
                             "Undefined Multiple Definition Warning Code %d returned for command "
                             "%d",
                             code, command);
        }
    }
    // Every enumerator returns inside the switch. This line gives the function a value on the path
    // the compiler may still assume after it.
    return {};
}

}  // namespace tsl::hart
