#pragma once

#include <string>

namespace tsl::serial {

// Closed set of reasons a port operation can fail; the OS error number is kept
// beside it so the user sees the real cause.
enum class ErrorKind {
    None,
    Missing,           // no such device, or a COM number nobody assigned
    Busy,              // held by another program
    PermissionDenied,  // usually: user not in the dialout group
    InvalidArgument,   // a setting the device or Linux cannot take
    Unsupported,       // the operation makes no sense on this kind of port
    Io,                // any other operating-system failure
    Closed,            // the port or its peer is gone
};

const char* toString(ErrorKind kind);

struct Error {
    ErrorKind kind = ErrorKind::None;
    int osError = 0;     // errno, 0 when the failure did not come from the OS
    std::string where;   // device path or operation the failure belongs to
    std::string detail;  // extra words, e.g. "baud rate 14400 is not available"

    explicit operator bool() const { return kind != ErrorKind::None; }

    // One line for the user, e.g.
    // "permission denied on /dev/ttyUSB0 — is your user in the dialout group?"
    std::string text() const;
};

Error errorFromErrno(int osError, std::string where, std::string detail = {});

}  // namespace tsl::serial
