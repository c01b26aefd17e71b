#include <gtest/gtest.h>
TEST(Calculate, Builds) {}
