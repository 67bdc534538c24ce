/*
 * Builds the component's drawable lines from the given UTF-16 text.
 */
#include "components/Text.hpp"

namespace components {

Text::Text(std::u16string text) : text(std::move(text)) {}

}  // namespace components
