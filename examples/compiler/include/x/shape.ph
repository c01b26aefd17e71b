#include @"include\cycle.ph"

interface shape
end interface shape
