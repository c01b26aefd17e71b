#include "runtime/support/runStrings.h"

namespace ZRK::RunTime {
namespace {

using ZRK::Kernel::ModuleString;

constexpr ModuleString runTable[] = {
    {15, u"Error on loading module '%s', GetLastError=%d, %s"},
    {16, u"Error on loading predicate '%S' from module '%s', GetLastError=%d, %s"},
    {301, u"Invalid term (memory image invalid for domain). Domain: '%s', Term: %s (first 20 bytes)"},
    {302, u"The value '%S' is not in range [%S .. %S] of the domain '%s'"},
    {303, u"Invalid string for the domain '%s' in ::toTerm( \"%s\" )"},
    {304, u"Invalid binary for the domain '%s' in ::toTerm( %s )"},
    {305, u"The value is less than or equal to zero"},
    {306, u"Invalid object conversion from '%s': unsupported interface '%s'"},
    {307, u"Illegal call to the retired virtual function '%s' from class '%s'"},
    {308, u"Cyclic inheritance: the class '%s' inherits itself from the class '%s'"},
    {309, u"The functor '%s' is not in the domain '%s'. The nearest context is: '%s'"},
    {311, u"Attempt to assert the second instance of the determ fact '%s' in the database '%s' "},
    {312, u"Invalid format '%c' for the domain '%s'"},
    {313, u"Non floating-point format data (NaN or unsupported format)"},
    {314, u"Wrong number of arguments in the format string"},
    {315, u"Floating-point overflow"},
    {316, u"Arithmetic overflow"},
    {317, u"Integer expected: '%s'. The nearest context is: '%s'"},
    {319, u"Unexpected end of stream"},
    {320, u"Illegal call to ungetchar"},
    {321, u"ZRKRun Internal Error"},
    {322, u"Invalid term's text representation for domain '%s' in '%s'"},
    {323, u"Illegal comment"},
    {324, u"Illegal usage of keyword '%s'"},
    {326, u"Attempt to retract single fact '%s' from database '%s'"},
    {327, u"Expected symbol '%c', got '%c' for domain '%s'. The nearest context is: '%s'"},
    {328, u"Free variable"},
    {329, u"Single fact '%s' from internal database '%s' has no value"},
    {330, u"Size '%u' of inline term overruns the maximal allowed size '%u'"},
    {331, u"API function '%s' for monitor support failed, GetLastError=%d, %s"},
    {332, u"The value '%s' of type '%s' cannot be converted to type '%s'"},
    {333, u"The term '%s' cannot be matched with the term '%s'"},
    {339, u"Unsupport type descriptor '%s'"},
};

}  // namespace

const ZRK::Kernel::ModuleStrings runStrings{runTable};

}  // namespace ZRK::RunTime
