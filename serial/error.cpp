/*
 * Sorts operating-system error numbers into a few kinds of failure and puts a failure into one
 * line for the user. errorFromErrno picks the kind and keeps the number beside it; Error::text
 * later joins the kind's words with the place and the detail.
 */
#include "serial/error.h"

#include <cerrno>
#include <cstring>

namespace tsl::serial {

const char* toString(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::None:
            return "no error";
        case ErrorKind::Missing:
            return "no such port";
        case ErrorKind::Busy:
            return "port is in use by another program";
        case ErrorKind::PermissionDenied:
            return "permission denied";
        case ErrorKind::InvalidArgument:
            return "invalid setting";
        case ErrorKind::Unsupported:
            return "not supported";
        case ErrorKind::Io:
            return "input/output error";
        case ErrorKind::Closed:
            return "port closed";
    }
    // Reached only by a value outside the enum; without a default case the compiler can warn about
    // a kind that has no text.
    return "unknown error";
}

std::string Error::text() const {
    if (kind == ErrorKind::None) {
        return toString(kind);
    }
    std::string line = toString(kind);
    if (!where.empty()) {
        line += " on " + where;
    }
    if (!detail.empty()) {
        // The system's words are added only for Io, whose own text names no reason, and a given
        // detail takes their place.
        line += ": " + detail;
    } else if (osError != 0 && kind == ErrorKind::Io) {
        line += ": ";
        line += std::strerror(osError);
    }
    if (kind == ErrorKind::PermissionDenied) {
        line += " \u2014 is your user in the dialout group?";
    }
    return line;
}

Error errorFromErrno(int osError, std::string where, std::string detail) {
    ErrorKind kind = ErrorKind::Io;
    switch (osError) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            kind = ErrorKind::Missing;
            break;
        case EBUSY:
        // A non-blocking flock on a file that is locked elsewhere fails with this number.
        case EWOULDBLOCK:
            kind = ErrorKind::Busy;
            break;
        case EACCES:
        case EPERM:
            kind = ErrorKind::PermissionDenied;
            break;
        case EINVAL:
            kind = ErrorKind::InvalidArgument;
            break;
        case ENOTTY:
            kind = ErrorKind::Unsupported;
            break;
        case EBADF:
            kind = ErrorKind::Closed;
            break;
        // A number not listed stays Io, so that text() can still name it through strerror.
        default:
            break;
    }
    return Error{kind, osError, std::move(where), std::move(detail)};
}

}  // namespace tsl::serial
