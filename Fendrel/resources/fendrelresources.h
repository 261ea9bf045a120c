#pragma once

// Registers every resource file of the program's static resource library; call once in
// main() and in each test's initTestCase().
void initFendrelResources();
