// A library of the components' name and an old product version (0.6, its
// version resource), for the start-up's component check. It holds nothing
// else.
