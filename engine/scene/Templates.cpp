/*
 * Turns JSON nodes into live scene objects in three stages: Expand loads a node's template
 * references and flattens them, BuildNode creates objects and components from the plain result,
 * and Finish resolves the waiting references, creates the components and ends the build. BuildTree
 * marks its root as building, which holds back OnCreate below it, so a root it returns must be
 * passed to Finish. References among the children are expanded when the walk reaches them, which
 * is why a depth count travels along. A World must exist before objects are built. The two hooks
 * are shared by all callers through function-local statics.
 */
#include "engine/scene/Templates.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/Config.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
using json = nlohmann::json;

Templates::CreatedHook& Hook() {
  static Templates::CreatedHook h;
  return h;
}

Templates::DestroyedHook& DestroyHook() {
  static Templates::DestroyedHook h;
  return h;
}

void NotifyTree(SceneObject& o) {
  // An object comes before its children. The hook is called without a test, so NotifyDestroyed
  // must have checked that one is set.
  if (!o.TemplateId().empty()) DestroyHook()(o, o.TemplateId());
  for (size_t i = 0; i < o.ChildCount(); ++i) NotifyTree(*o.Child(i));
}

bool Expand(const json& node, json& out, int depth, std::string& templateId);

bool IsTemplateReference(const json& node) { return node.is_object() && node.contains("template"); }

// A text member, or `fallback` when it is missing or of another type (a scene file may hold
// anything; json's own value() throws on a wrong type).
std::string TextOr(const json& obj, const char* key, const std::string& fallback) {
  if (!obj.is_object()) return fallback;
  auto it = obj.find(key);
  return it != obj.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::string NodeName(const json& node, const std::string& templateId) {
  if (auto it = node.find("name"); it != node.end() && it->is_string()) return it->get<std::string>();
  return templateId.empty() ? "Object" : templateId;
}

// A child that is still a template reference is expanded in place, so that overrides can reach
// into it; building a plain node again leaves it as it is.
json* FindChild(json& node, const std::string& name, int depth) {
  auto it = node.find("children");
  if (it == node.end() || !it->is_array()) return nullptr;
  for (json& c : *it) {
    auto named = c.is_object() ? c.find("name") : c.end();
    const bool hasName = c.is_object() && named != c.end();
    // A name given on the reference itself settles a mismatch without loading the template; an
    // unnamed one must be expanded to learn its name.
    if (hasName && *named != name) continue;
    if (IsTemplateReference(c)) {
      json expanded;
      std::string tid;
      if (!Expand(c, expanded, depth + 1, tid)) continue;
      // Expansion drops the reference, and with it the template id an unnamed node would be called
      // by, so the name is written in now.
      expanded["name"] = NodeName(expanded, tid);
      c = std::move(expanded);
    }
    if (c.is_object() && c.value("name", json()) == name) return &c;
  }
  return nullptr;
}

// A component entry's type, or empty when the entry is not an object or its type not a string.
std::string TypeOf(const json& component) {
  if (!component.is_object()) return {};
  auto it = component.find("type");
  return it != component.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool IsObjectField(const std::string& key) {
  return key == "position" || key == "rotation" || key == "scale" || key == "active" || key == "layer" || key == "tag";
}

json* FindComponent(json& node, const std::string& type) {
  if (auto it = node.find("components"); it != node.end() && it->is_array())
    for (json& c : *it)
      if (c.is_object() && c.value("type", json()) == type) return &c;
  return nullptr;
}

// The value at "field.inner..." inside a component entry, made if missing; null if a level in
// between is not an object.
json* FieldAt(json& component, const std::string& path) {
  json* field = &component;
  for (size_t from = 0;;) {
    size_t next = path.find('.', from);
    std::string key = path.substr(from, next == std::string::npos ? std::string::npos : next - from);
    // An empty part, as in "size..x" or "size.", names nothing. A null level is let through
    // because indexing turns it into an object: "size.x" on an entry without size adds "size":
    // {"x": null}.
    if (key.empty() || !(field->is_object() || field->is_null())) return nullptr;
    field = &(*field)[key];
    if (next == std::string::npos) return field;
    from = next + 1;
  }
}

// One "set" entry: "[Child/Path/]field" or "[Child/Path/]Type.field[.inner...]".
bool ApplyOverride(json& node, const std::string& owner, const std::string& target, const json& value, int depth) {
  json* at = &node;
  std::string rest = target;
  // For "Arm/Hand/Light.color.r" the loop walks to Arm, then Hand, and leaves "Light.color.r"; the
  // first dot then splits that into the type "Light" and the field path "color.r".
  for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest.erase(0, slash + 1)) {
    std::string child = rest.substr(0, slash);
    if (!(at = FindChild(*at, child, depth))) {
      Log::Error("'{0}': override '{1}': there is no child '{2}'.", owner, target, child);
      return false;
    }
  }
  const size_t dot = rest.find('.');
  if (dot == std::string::npos) {
    if (!IsObjectField(rest)) {
      Log::Error("'{0}': override '{1}': '{2}' is not position, rotation, scale, active, layer or tag, "
                 "nor Type.field.",
                 owner, target, rest);
      return false;
    }
    (*at)[rest] = value;
    return true;
  }
  const std::string type = rest.substr(0, dot);
  json* component = FindComponent(*at, type);
  if (!component) {
    Log::Error("'{0}': override '{1}': the object has no '{2}' component.", owner, target, type);
    return false;
  }
  json* field = FieldAt(*component, rest.substr(dot + 1));
  if (!field) {
    Log::Error("'{0}': override '{1}' does not name a field.", owner, target);
    return false;
  }
  *field = value;
  return true;
}

// Applies the node's "set" to its expanded tree. A bad entry is logged and skipped.
void ApplyOverrides(const json& node, json& out, int depth, const std::string& templateId) {
  auto it = node.find("set");
  // Erased from the result, so expanding it again does not apply the set twice. The iterator
  // points into node, so out must be a different object.
  out.erase("set");
  if (it == node.end()) return;
  std::string owner = NodeName(out, templateId);
  if (!it->is_object()) {
    Log::Error("'{0}': 'set' must map targets to values.", owner);
    return;
  }
  // items() runs in key order, so "Light.color" is written before "Light.color.r" and the finer
  // override survives.
  for (auto& [target, value] : it->items()) ApplyOverride(out, owner, target, value, depth);
}

// Expands "template" references into one plain tree (depth-limited against cycles).
bool Expand(const json& node, json& out, int depth, std::string& templateId) {
  if (!node.is_object()) {
    Log::Error("A scene node must be a JSON object.");
    return false;
  }
  if (!node.contains("template")) {
    out = node;
    ApplyOverrides(node, out, depth, templateId);
    return true;
  }
  // Depth grows by one with each template inside a template, so a chain that loops back ends at
  // 17.
  if (depth > 16) {
    Log::Error("Template nesting is too deep at '{0}'.", TextOr(node, "name", "?"));
    return false;
  }
  const json& idJ = node["template"];
  if (!idJ.is_string()) {
    Log::Error("A node's 'template' must be a string.");
    return false;
  }
  std::string id = idJ.get<std::string>();
  std::string err;
  const std::shared_ptr<const json> t = Assets::LoadJson("templates/" + id, &err);
  if (!t) {
    Log::Error("Template '{0}' could not be loaded: {1}", id, err);
    return false;
  }
  std::string inner;
  if (!Expand(*t, out, depth + 1, inner)) return false;
  // The outermost reference gives the id; those of templates beneath it land in inner and are
  // dropped.
  if (templateId.empty()) templateId = id;
  for (auto& [k, v] : node.items()) {
    // A key on the node replaces the template's value whole, so a given position is not mixed with
    // the template's. Components, children and set are dealt with below.
    if (k == "template" || k == "components" || k == "children" || k == "set") continue;
    out[k] = v;
  }
  if (node.contains("components") && node["components"].is_array()) {
    json& comps = out["components"];
    if (!comps.is_array()) comps = json::array();
    std::vector<bool> used(comps.size(), false);
    for (auto& c : node["components"]) {
      bool merged = false;
      for (size_t i = 0; i < comps.size() && !merged; ++i)
        if (!used[i] && c.is_object() && !TypeOf(c).empty() && TypeOf(comps[i]) == TypeOf(c)) {
          for (auto& [k, v] : c.items()) comps[i][k] = v;
          used[i] = merged = true;
        }
      if (!merged) comps.push_back(c);
    }
  }
  if (node.contains("children") && node["children"].is_array()) {
    json& ch = out["children"];
    if (!ch.is_array()) ch = json::array();
    // Children are appended even when the template has one of the same name, and FindChild then
    // finds the template's first. An existing child is changed through "set".
    for (auto& c : node["children"]) ch.push_back(c);
  }
  ApplyOverrides(node, out, depth, id);
  return true;
}

void ApplyPose(SceneObject& o, const json& n) {
  // One try covers all three, so a bad position also leaves rotation and scale as they were.
  try {
    if (n.contains("position")) o.GetTransform().SetLocalPosition(n["position"].get<Vec3>());
    if (n.contains("rotation")) o.GetTransform().SetLocalRotation(math::Euler(n["rotation"].get<Vec3>()));
    if (n.contains("scale")) {
      const json& s = n["scale"];
      o.GetTransform().SetLocalScale(s.is_number() ? Vec3(s.get<float>()) : s.get<Vec3>());
    }
  } catch (const std::exception& e) {
    Log::Error("'{0}': bad position, rotation or scale: {1}", o.Path(), e.what());
  }
}

void ApplyObjectFields(SceneObject& o, const json& n) {
  if (auto it = n.find("tag"); it != n.end() && it->is_string()) o.SetTag(it->get<std::string>());
  if (auto it = n.find("layer"); it != n.end()) {
    if (it->is_number_integer())
      o.SetLayer(it->get<int>());
    else if (it->is_string()) {
      int l = Layers::NameToLayer(it->get<std::string>());
      if (l < 0)
        Log::Error("'{0}': unknown layer '{1}'.", o.Path(), it->get<std::string>());
      else
        o.SetLayer(l);
    }
  }
  ApplyPose(o, n);
}

// `depth` counts the templates this node lies inside, so that one holding itself ends.
void BuildNode(const json& n, SceneObject& o, BuildContext& ctx, int depth) {
  ApplyObjectFields(o, n);
  if (auto it = n.find("components"); it != n.end() && it->is_array()) {
    for (const json& c : *it) {
      std::string type = TypeOf(c);
      auto comp = ComponentRegistry::Create(type);
      if (!comp) {
        Log::Error("'{0}': unknown component type '{1}'.", o.Path(), type);
        continue;
      }
      if (c.contains("enabled") && c["enabled"].is_boolean()) comp->SetEnabled(c["enabled"].get<bool>());
      Component& ref = o.AddComponent(std::move(comp));
      // Reference fields read here only queue their lookups in ctx, which later write straight
      // into the component, so it must stay alive until Finish runs them.
      ref.Configure(Config(c, o, ref.TypeName(), &ctx));
    }
  }
  if (auto it = n.find("children"); it != n.end() && it->is_array()) {
    for (const json& c : *it) {
      json expanded;
      std::string tid;
      // A template built as a root and holding itself as a child gets 16 copies nested below that
      // root; the next would be at depth 17, where Expand refuses it and that child is skipped.
      const int childDepth = IsTemplateReference(c) ? depth + 1 : depth;
      if (!Expand(c, expanded, childDepth, tid)) continue;
      SceneObject& child = o.CreateChild(NodeName(expanded, tid));
      if (expanded.contains("active") && expanded["active"].is_boolean())
        child.SetActive(expanded["active"].get<bool>());
      BuildNode(expanded, child, ctx, childDepth);
    }
  }
}

// Only gathers, parents before children, because calling OnCreate during the walk could change the
// vectors it runs over.
void CreateAll(SceneObject& o, std::vector<Component*>& out) {
  for (auto& c : o.Components())
    if (!c->Created()) out.push_back(c.get());
  for (auto& ch : o.Children()) CreateAll(*ch, out);
}
} // namespace

namespace {
SceneObject* BuildTree(const json& node, SceneObject* parent, BuildContext& ctx, std::string& tid, SceneKey key) {
  json expanded;
  try {
    if (!Expand(node, expanded, 0, tid)) return nullptr;
  } catch (const std::exception& e) {
    Log::Error("A scene node could not be expanded: {0}", e.what());
    return nullptr;
  }
  SceneObject& root = World::Current()->GetScene().Create(NodeName(expanded, tid), parent);
  // Building() looks up through the parents, so this one flag holds back OnCreate in the whole
  // tree until Finish clears it.
  root.SetBuilding(true, key);
  if (expanded.contains("active") && expanded["active"].is_boolean()) root.SetActive(expanded["active"].get<bool>());
  if (!ctx.root) ctx.root = &root;
  // Whatever a damaged file holds, the builder logs it and goes on with the next node.
  try {
    BuildNode(expanded, root, ctx, 0);
  } catch (const std::exception& e) {
    Log::Error("'{0}' could not be built whole: {1}", root.Path(), e.what());
  }
  return &root;
}

// References first, then OnCreate for every component (and those they add), then OnEnable.
void Finish(const std::vector<SceneObject*>& roots, BuildContext& ctx, SceneKey key) {
  ctx.Run();
  // Handles instead of pointers, since an OnCreate may destroy objects, roots included.
  std::vector<Ref<SceneObject>> alive(roots.begin(), roots.end());
  // A component added by an OnCreate to an object still being built waits for the next pass. The
  // limit ends a chain in which each new component adds another.
  for (int pass = 0; pass < 8; ++pass) {
    std::vector<Ref<Component>> pending;
    for (auto& r : alive)
      if (r) {
        std::vector<Component*> p;
        CreateAll(*r, p);
        pending.insert(pending.end(), p.begin(), p.end());
      }
    if (pending.empty()) break;
    for (auto& c : pending)
      if (c) {
        c->MarkCreated(key);
        c->OnCreate();
      }
  }
  for (auto& r : alive)
    if (r) {
      r->SetBuilding(false, key);
      r->RefreshTree(key);
    }
}

bool RequireWorld() {
  if (World::Current()) return true;
  Log::Error("Objects can't be built without a world.");
  return false;
}
} // namespace

namespace {
// Unlike BuildNode, which expands a child when it gets there and skips a bad one, this goes
// through the whole tree at once, and one failed child fails it all.
bool ExpandAll(const json& node, json& out, int depth) {
  std::string tid;
  if (!Expand(node, out, depth, tid)) return false;
  if (!out.contains("name")) out["name"] = NodeName(out, tid);
  if (auto it = out.find("children"); it != out.end() && it->is_array())
    for (json& c : *it) {
      json expanded;
      if (!ExpandAll(c, expanded, IsTemplateReference(c) ? depth + 1 : depth)) return false;
      c = std::move(expanded);
    }
  return true;
}
} // namespace

json Templates::Expand(const json& node) {
  json out;
  if (!ExpandAll(node, out, 0)) return nullptr;
  return out;
}

SceneObject* Templates::Build(const json& node, SceneObject* parent) {
  if (!RequireWorld()) return nullptr;
  BuildContext ctx(nullptr);
  std::string tid;
  SceneObject* root = BuildTree(node, parent, ctx, tid, {});
  if (!root) return nullptr;
  // Finish may destroy the root, so the raw pointer is used again only after this handle is
  // checked.
  Ref<SceneObject> alive(root);
  Finish({root}, ctx, {});
  if (!alive) return nullptr;
  // Set after Finish, so TemplateId() is still empty during OnCreate and OnEnable but filled in
  // when the hook runs.
  if (!tid.empty()) root->SetTemplateId(tid);
  if (!tid.empty() && Hook()) Hook()(*root, tid);
  return root;
}

SceneObject* Templates::Instantiate(const std::string& templateId, SceneObject* parent, std::optional<Vec3> position,
                                    std::optional<Quat> rotation) {
  // The pose goes in as keys on the reference, which replace the template's own, so what the
  // caller leaves out keeps the template's value. ApplyPose sets it as a local pose, relative to
  // the parent, and reads the rotation as Euler angles.
  json node = {{"template", templateId}};
  if (position) node["position"] = *position;
  if (rotation) node["rotation"] = math::ToEuler(*rotation);
  return Build(node, parent);
}

bool Templates::LoadScene(const std::string& sceneId) {
  std::string err;
  const std::shared_ptr<const json> s = Assets::LoadJson("scenes/" + sceneId, &err);
  if (!s) {
    Log::Error("Scene '{0}' could not be loaded: {1}", sceneId, err);
    return false;
  }
  return BuildScene(*s);
}

bool Templates::BuildScene(const json& scene) {
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
    Log::Error("A scene needs an 'objects' list.");
    return false;
  }
  if (!RequireWorld()) return false;
  // One context for the whole scene, so that objects can name each other across roots.
  BuildContext ctx(nullptr);
  std::vector<SceneObject*> roots;
  bool ok = true;
  for (auto& n : scene["objects"]) {
    // The id is dropped after the build: a scene's objects get no TemplateId here and are not
    // passed to the created hook.
    std::string tid;
    ctx.root = nullptr;
    SceneObject* r = BuildTree(n, nullptr, ctx, tid, {});
    // A failed object makes the result false, but the others are still built and finished.
    ok = ok && r;
    if (r) roots.push_back(r);
  }
  // Lookups read ctx.root when they run, so with null here a path without a prefix is sought from
  // the scene's roots, not below the object built last.
  ctx.root = nullptr;
  Finish(roots, ctx, {});
  return ok;
}

void Templates::SetCreatedHook(CreatedHook hook) { Hook() = std::move(hook); }
void Templates::SetDestroyedHook(DestroyedHook hook) { DestroyHook() = std::move(hook); }

void Templates::NotifyDestroyed(SceneObject& root) {
  if (DestroyHook()) NotifyTree(root);
}

} // namespace engine
