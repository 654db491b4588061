#pragma once
// Short forms for the many task classes that differ only in one override:
// declared in a header, registered in the .cpp.

#include "platform/bt/TaskRegistry.h"

// A member that adds only its selection.
#define TORVANE_AI_SELECTING_TASK(Class, Base)            \
  class Class : public Base {                             \
    TORVANE_TASK(Class)                                   \
    Unit* SelectUnit() override;                          \
                                                          \
   private:                                               \
    static const RegisterTask<Class, Base> s_Registration; \
  };

// A member that selects through an authored filter (ai/TargetQueries.h),
// which reads its names when the tree wakes the task.
#define TORVANE_AI_FILTER_TASK(Class, Base, Filter)                  \
  class Class : public Base, public Filter {                         \
    TORVANE_TASK(Class)                                              \
    void OnAwake() override {                                        \
      Base::OnAwake();                                               \
      Filter::Read(*this);                                           \
    }                                                                \
    Unit* SelectUnit() override;                                     \
                                                                     \
   private:                                                          \
    static const RegisterTask<Class, Base> s_Registration;           \
  };

// A member that adds nothing to its base.
#define TORVANE_AI_PLAIN_TASK(Class, Base)                \
  class Class : public Base {                             \
    TORVANE_TASK(Class)                                   \
   private:                                               \
    static const RegisterTask<Class, Base> s_Registration; \
  };

// The registration of such a member (in its .cpp).
#define TORVANE_AI_REGISTER(Class, Base) const RegisterTask<Class, Base> Class::s_Registration{};
