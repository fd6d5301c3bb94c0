#pragma once
// Reading object bodies: every body is read into local values first and taken only when all
// of it was accepted, so a refused or cut-off record leaves the object as it was.
#include "platform/Archive.h"

#include <cmath>

// A value of the body that is not accepted (another version, a non-finite number, a count
// out of range).
struct SkpBodyRefused {};

inline void SkpRequire(bool ok) {
    if (!ok)
        throw SkpBodyRefused{};
}

inline double SkpReadFinite(platform::Archive& ar) {
    const double v = ar.ReadDouble();
    SkpRequire(std::isfinite(v));
    return v;
}

// Version 1 and the angle.
inline double SkpReadBaseBody(platform::Archive& ar) {
    SkpRequire(ar.ReadInt32() == 1);
    return SkpReadFinite(ar);
}

// Runs the parse; 1 when it completed, 0 when it was refused or ran out of bytes.
template <class Parse> int SkpLoadBody(Parse&& parse) {
    try {
        parse();
        return 1;
    } catch (const platform::ArchiveException&) {
        return 0;
    } catch (const SkpBodyRefused&) {
        return 0;
    }
}
