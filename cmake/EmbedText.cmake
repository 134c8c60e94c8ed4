# cmake -DINPUT=file.txt -DOUTPUT=file.cpp -DNAME=identifier -P EmbedText.cmake
#
# Writes a C++ source that defines tarvelo::texts::NAME as the exact bytes of
# INPUT. Every byte becomes a hex escape, so the text's encoding and line ends
# never depend on the compiler's source character set; since every byte is
# escaped, each escape is followed by a backslash or the closing quote and
# never swallows a following character.

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")

# 40 bytes (80 hex digits) a source line.
string(REPEAT "[0-9a-f]" 80 eighty_digits)
string(REGEX REPLACE "(${eighty_digits})" "\\1;" chunks "${hex}")
set(body "")
foreach(chunk IN LISTS chunks)
    if(NOT chunk STREQUAL "")
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${chunk}")
        string(APPEND body "    \"${escaped}\"\n")
    endif()
endforeach()
if(body STREQUAL "")
    set(body "    \"\"\n")
endif()

file(WRITE "${OUTPUT}"
"// Generated from ${INPUT} by EmbedText.cmake; do not edit.\n"
"#include \"texts/texts.h\"\n"
"\n"
"namespace tarvelo::texts {\n"
"\n"
"const std::string_view ${NAME}{\n"
"${body}"
"    , ${size}};\n"
"\n"
"}  // namespace tarvelo::texts\n")
