#pragma once

// The long texts, compiled in from the .txt files beside this header: UTF-8
// with CR LF line breaks, exactly the bytes that the program shows.

#include <string_view>

namespace tarvelo::texts {

extern const std::string_view angina;
extern const std::string_view ari;  // acute respiratory infection
extern const std::string_view bronchitis;
extern const std::string_view cold;
extern const std::string_view food_poisoning;
extern const std::string_view hepatitis;
extern const std::string_view influenza;
extern const std::string_view laryngitis;
extern const std::string_view measles;
extern const std::string_view mononucleosis;
extern const std::string_view rhinitis;
extern const std::string_view tonsillitis;

extern const std::string_view help;

}  // namespace tarvelo::texts
