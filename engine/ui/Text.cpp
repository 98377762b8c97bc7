/*
 * Reports bold for the two font styles that include it.
 */
#include "engine/ui/Text.h"

namespace engine {

bool Text::bold() const { return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic; }

}  // namespace engine
