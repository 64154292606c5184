#pragma once

// The tables of the modules the loader tests load.
struct TestModuleTable {
  unsigned size;
  int (*answer)();
};

// As a module of another build would have it: one member more.
struct OtherBuildTable {
  unsigned size;
  int (*answer)();
  int (*more)();
};
