# Warnings a compiler gives where the code is sound, silenced only for that compiler and only
# in the targets where they appear, so that everywhere else they still catch real faults.

# GCC 12, in the Release build with _FORTIFY_SOURCE (tools/package.sh), reports a memcpy of
# 2^63 bytes that "may overlap" (-Wrestrict) wherever it inlines `"text" + std::string(...)`,
# the insert at the front of a temporary string: a known false positive of GCC 12's
# libstdc++ (GCC bugs 105329 and 105651). The messages of the engine, the paste rule, the
# settings file's code, the window's first start, the journal and its command are built that
# way.
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  foreach(target tesuro_engine tesuro_calculator tesuro_settings tesuro_window tesuro_journal
                 tesuro_journal_command)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endforeach()
endif()
