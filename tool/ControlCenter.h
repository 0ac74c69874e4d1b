// Stopping the suite's control-center program, so that an installer can replace its files.
#pragma once

// Asks every top-level window of the running "TarviskCC.exe" to quit; a program that is still
// running after all its windows were asked gets a grace time and is then terminated. Prints
// nothing; a program that is not running is left as it is.
void stopControlCenter();
