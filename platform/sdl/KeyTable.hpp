#pragma once
// SDL's key codes to the kit's (plat/Keyboard.hpp). The arguments are an SDL_Keycode and an SDL_Scancode
// taken as plain ints, so the table can be checked without SDL's headers.
namespace plat::sdl {

// By symbol first (layout-aware: an AZERTY 'a' is A); a symbol the table lacks, such as a Cyrillic letter,
// falls back to the physical key; anything else becomes Keyboard::kUnmappedKeyBase + scancode.
int translateKey(int sym, int scancode);

}  // namespace plat::sdl
