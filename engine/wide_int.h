#pragma once

namespace tesuro {

// 128-bit integers for the exact products of the 2014 rules (a raw amount times a rate's
// decimal mantissa needs up to 126 bits). __extension__ keeps -Wpedantic quiet about them.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

}  // namespace tesuro
