#pragma once
// Loading of templates by resource path. "Item/Gun" is the file
// <root>/Item/Gun.json; the root is "resources" (relative to the working
// directory) until the program sets it. Loads are cached: the same path gives
// the same shared template until nobody but the cache holds it and
// UnloadUnusedAssets drops it. Main thread only.
//
// Loading is strict: malformed JSON, an unknown component type or field, a
// value of the wrong kind, a bad reference or asset is an error naming the
// file and the place ("resources/Item/Gun.json: components[1].m_fRange:
// expected a number"). Load then returns null, the text is in LastError and is
// printed once to stderr; asking again for that path gives null without
// reading or printing again (until UnloadUnusedAssets or SetRoot).

#include <string>
#include <string_view>

#include "platform/Scene.h"
#include "platform/Template.h"

namespace torvane {

class Resources {
 public:
  // Also forgets every cached template and failure (handles held elsewhere stay valid).
  static void SetRoot(std::string root);
  static const std::string& Root();

  static TemplateHandle Load(std::string_view path);
  // Error of the last Load, empty when it succeeded.
  static const std::string& LastError();
  // Drops cached templates that nothing else holds, and the remembered failures.
  static void UnloadUnusedAssets();

  // A resource path is relative, '/'-separated, with no empty, "." or ".."
  // part and no backslash: content cannot reach outside the root.
  static bool IsValidPath(std::string_view path);

  // Builds the scene from the scene template at the path, loaded when the
  // scene is built. A template that fails to load leaves the scene empty
  // (the error is printed as for Load).
  static SceneManager::Builder SceneBuilder(std::string path);
};

}  // namespace torvane
