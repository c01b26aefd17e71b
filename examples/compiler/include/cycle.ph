#include @"include\x\shape.ph"

interface cycle
end interface cycle
