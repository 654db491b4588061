#pragma once
// Three steps of the start-up sequence that only make sure StaticInfo exists
// (C after the item table, A after the skills, B after the characters); this
// product has no tables for them to fill.

#include "core/Singleton.h"

namespace torvane {

class StartupTableA : public Singleton<StartupTableA> {
 public:
  void Init();

 private:
  friend class Singleton<StartupTableA>;
  StartupTableA() = default;
};

class StartupTableB : public Singleton<StartupTableB> {
 public:
  void Init();

 private:
  friend class Singleton<StartupTableB>;
  StartupTableB() = default;
};

class StartupTableC : public Singleton<StartupTableC> {
 public:
  void Init();

 private:
  friend class Singleton<StartupTableC>;
  StartupTableC() = default;
};

}  // namespace torvane
