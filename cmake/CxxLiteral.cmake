# cxx_string_literal(OUT VALUE): OUT becomes a C++ string literal whose bytes
# are exactly VALUE's, every byte a hex escape, so that quotes, backslashes and
# non-ASCII letters in a setting survive the trip into a generated header.
function(cxx_string_literal out value)
    string(HEX "${value}" hex)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
    set(${out} "\"${escaped}\"" PARENT_SCOPE)
endfunction()
