/*
 * Prints the command and its value as numbers, for example (command 4, value 12).
 */
#include "core/TCommandData.h"

std::ostream& operator<<(std::ostream& os, const TCommandData& data)
{
    return os << "(command " << static_cast<int>(data.command) << ", value " << data.value << ')';
}
