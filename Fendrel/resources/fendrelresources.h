#pragma once

// Registers the program's data resources (texts, templates, images); call once in main() and
// in each test's initTestCase() that reads them.
void initFendrelResources();
