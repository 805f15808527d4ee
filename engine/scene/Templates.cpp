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
  if (!o.TemplateId().empty()) DestroyHook()(o, o.TemplateId());
  for (size_t i = 0; i < o.ChildCount(); ++i) NotifyTree(*o.Child(i));
}

// Expands "template" references into one plain tree (depth-limited against cycles).
bool Expand(const json& node, json& out, int depth, std::string& templateId) {
  if (!node.is_object()) {
    Log::Error("A scene node must be a JSON object.");
    return false;
  }
  if (!node.contains("template")) {
    out = node;
    return true;
  }
  if (depth > 16) {
    Log::Error("Template nesting is too deep at '{0}'.", node.value("name", std::string("?")));
    return false;
  }
  const json& idJ = node["template"];
  if (!idJ.is_string()) {
    Log::Error("A node's 'template' must be a string.");
    return false;
  }
  std::string id = idJ.get<std::string>();
  std::string err;
  const json* t = Assets::LoadJson("templates/" + id, &err);
  if (!t) {
    Log::Error("Template '{0}' could not be loaded: {1}", id, err);
    return false;
  }
  std::string inner;
  if (!Expand(*t, out, depth + 1, inner)) return false;
  if (templateId.empty()) templateId = id;
  for (auto& [k, v] : node.items()) {
    if (k == "template" || k == "components" || k == "children") continue;
    out[k] = v;
  }
  if (node.contains("components") && node["components"].is_array()) {
    json& comps = out["components"];
    if (!comps.is_array()) comps = json::array();
    std::vector<bool> used(comps.size(), false);
    for (auto& c : node["components"]) {
      bool merged = false;
      for (size_t i = 0; i < comps.size() && !merged; ++i)
        if (!used[i] && comps[i].value("type", "") == c.value("type", "-")) {
          for (auto& [k, v] : c.items()) comps[i][k] = v;
          used[i] = merged = true;
        }
      if (!merged) comps.push_back(c);
    }
  }
  if (node.contains("children") && node["children"].is_array()) {
    json& ch = out["children"];
    if (!ch.is_array()) ch = json::array();
    for (auto& c : node["children"]) ch.push_back(c);
  }
  return true;
}

void ApplyPose(SceneObject& o, const json& n) {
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

void BuildNode(const json& n, SceneObject& o, BuildContext& ctx) {
  ApplyObjectFields(o, n);
  if (auto it = n.find("components"); it != n.end() && it->is_array()) {
    for (const json& c : *it) {
      std::string type = c.is_object() ? c.value("type", "") : "";
      auto comp = ComponentRegistry::Create(type);
      if (!comp) {
        Log::Error("'{0}': unknown component type '{1}'.", o.Path(), type);
        continue;
      }
      if (c.contains("enabled") && c["enabled"].is_boolean()) comp->SetEnabled(c["enabled"].get<bool>());
      Component& ref = o.AddComponent(std::move(comp));
      ref.Configure(Config(c, o, ref.TypeName(), &ctx));
    }
  }
  if (auto it = n.find("children"); it != n.end() && it->is_array()) {
    for (const json& c : *it) {
      json expanded;
      std::string tid;
      if (!Expand(c, expanded, 0, tid)) continue;
      SceneObject& child = o.CreateChild(expanded.value("name", tid.empty() ? "Object" : tid));
      if (expanded.contains("active") && expanded["active"].is_boolean())
        child.SetActive(expanded["active"].get<bool>());
      BuildNode(expanded, child, ctx);
    }
  }
}

void CreateAll(SceneObject& o, std::vector<Component*>& out) {
  for (auto& c : o.Components())
    if (!c->Created()) out.push_back(c.get());
  for (auto& ch : o.Children()) CreateAll(*ch, out);
}
} // namespace

namespace {
SceneObject* BuildTree(const json& node, SceneObject* parent, BuildContext& ctx, std::string& tid, SceneKey key) {
  json expanded;
  if (!Expand(node, expanded, 0, tid)) return nullptr;
  SceneObject& root = World::Current()->GetScene().Create(expanded.value("name", tid.empty() ? "Object" : tid), parent);
  root.SetBuilding(true, key);
  if (expanded.contains("active") && expanded["active"].is_boolean()) root.SetActive(expanded["active"].get<bool>());
  if (!ctx.root) ctx.root = &root;
  BuildNode(expanded, root, ctx);
  return &root;
}

// References first, then OnCreate for every component (and those they add), then OnEnable.
void Finish(const std::vector<SceneObject*>& roots, BuildContext& ctx, SceneKey key) {
  ctx.Run();
  std::vector<Ref<SceneObject>> alive(roots.begin(), roots.end());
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

SceneObject* Templates::Build(const json& node, SceneObject* parent) {
  if (!RequireWorld()) return nullptr;
  BuildContext ctx(nullptr);
  std::string tid;
  SceneObject* root = BuildTree(node, parent, ctx, tid, {});
  if (!root) return nullptr;
  Ref<SceneObject> alive(root);
  Finish({root}, ctx, {});
  if (!alive) return nullptr;
  if (!tid.empty()) root->SetTemplateId(tid);
  if (!tid.empty() && Hook()) Hook()(*root, tid);
  return root;
}

SceneObject* Templates::Instantiate(const std::string& templateId, SceneObject* parent, std::optional<Vec3> position,
                                    std::optional<Quat> rotation) {
  json node = {{"template", templateId}};
  if (position) node["position"] = *position;
  if (rotation) node["rotation"] = math::ToEuler(*rotation);
  return Build(node, parent);
}

bool Templates::LoadScene(const std::string& sceneId) {
  std::string err;
  const json* s = Assets::LoadJson("scenes/" + sceneId, &err);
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
    std::string tid;
    ctx.root = nullptr;
    SceneObject* r = BuildTree(n, nullptr, ctx, tid, {});
    ok = ok && r;
    if (r) roots.push_back(r);
  }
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
