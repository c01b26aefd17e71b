// The debugger's requests to the user-view service, as text in the exchange
// buffer: "uwc_request(A,B,C,K)" with A, B, C unsigned 64-bit decimal
// numbers and K an unsigned 32-bit one, and the stop text "uwc_stop". The
// text comes from another process: every reading is bounded by the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ZRK::RunTime {

// A request, with the low 32 bits of A, B and C (the debuggee's words).
struct UserViewRequest {
  uint32_t value;      // A: the value, or the object of a virtual presenter
  uint32_t arguments;  // B: a zero-terminated array of further words, or 0
  uint32_t presenter;  // C: code address, or below 4096 a method-table offset
  uint32_t convention;  // K: 1 own, 2 C, 3 stdcall, 6 thiscall
};

inline constexpr std::u16string_view userViewStop = u"uwc_stop";
// The exchange buffer's characters, and the longest text it holds with its
// terminator.
inline constexpr size_t userViewBufferSize = 4096;
inline constexpr size_t maximalUserViewAnswer = userViewBufferSize - 1;
// Presenter values below this are method-table offsets.
inline constexpr uint32_t firstPresenterAddress = 4096;

// The request when the text starts with "uwc_request(" followed by the four
// numbers separated by commas (each with optional leading white space and
// sign, at least one digit, wrapping modulo its width as the C library's
// scanning does); what follows the fourth number is not read. Fails
// otherwise.
std::optional<UserViewRequest> parseUserViewRequest(std::u16string_view text);

}  // namespace ZRK::RunTime
