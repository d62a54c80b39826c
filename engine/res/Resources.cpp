/*
 * Turns a content path into a loaded, shared asset. LoadUntyped cleans the path, looks in the
 * cache, and only on a miss has Resolve find the file and the type's loader read it; ListAssets
 * walks a folder and gives paths that load the same way. The cache has two steps, request to file
 * and file to asset, so several spellings of one path share one asset. Missing and refused paths
 * are remembered too, which keeps their log lines from repeating until ClearCache.
 */
#include "engine/res/Resources.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/res/Paths.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Each run has its own cache: a new run may have another resources root.
struct Cache : Service {
    // A loader may load other resources, hence recursive.
    std::recursive_mutex mutex;
    // The type is in the key because the pointer is untyped: one file loaded as two types must
    // give two entries, each cast back to the type it was made as.
    std::unordered_map<std::string, std::shared_ptr<void>> byFile;  // type + resolved file
    // An entry may outlive its asset after UnloadUnusedAssets; the lookup then misses in byFile
    // and the file is resolved and loaded again.
    std::unordered_map<std::string, std::string> byRequest;         // type + request -> file key
    std::unordered_set<std::string> missing;                        // type + request, warned
    std::unordered_set<std::string> refused;                        // unsafe paths, warned
};

Cache& TheCache() { return Runtime::Current().Service<Cache>(); }

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "UI\\a/./b" -> "UI/a/b"; nullopt when the path could leave the root.
std::optional<std::string> Normalize(std::string_view path) {
    // A NUL would end the path early in the system calls, so the file opened could differ from the
    // path checked.
    if (path.find('\0') != std::string_view::npos) return std::nullopt;
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    if (!p.empty() && p.front() == '/') return std::nullopt;
    std::string out;
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        std::string_view part(p.data() + start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        start = end + 1;
    }
    return out;
}

// Walks `rel` from `root`, matching each part exactly or else ignoring case.
std::optional<fs::path> FindIgnoringCase(const fs::path& root, const std::string& rel) {
    fs::path current = root;
    std::error_code ec;
    size_t start = 0;
    while (start < rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string::npos) end = rel.size();
        std::string part = rel.substr(start, end - start);
        start = end + 1;
        // The choice at each level is final: once a part matches, a sibling that differs only in
        // case is not tried, even if the rest of the path is missing below the chosen one.
        if (fs::exists(current / part, ec)) {
            current /= part;
            continue;
        }
        std::string want = Lower(part);
        std::optional<fs::path> found;
        // If several names differ only in case, the first in directory order wins. An error ends
        // the walk and counts as no match.
        for (fs::directory_iterator it(current, ec), stop; !ec && it != stop; it.increment(ec)) {
            if (Lower(it->path().filename().string()) == want) {
                found = it->path();
                break;
            }
        }
        if (!found) return std::nullopt;
        current = *found;
    }
    return current;
}

// Only `ext` is lowered, so the types must list their extensions in lower case.
bool HasExtension(std::span<const std::string_view> extensions, const std::string& ext) {
    std::string lower = Lower(ext);
    return std::find(extensions.begin(), extensions.end(), lower) != extensions.end();
}

std::string Tried(std::span<const std::string_view> extensions) {
    std::string out;
    for (auto e : extensions) {
        if (!out.empty()) out += ' ';
        out += e;
    }
    return out;
}

bool RefuseUnsafe(std::string_view path) {
    auto& c = TheCache();
    std::lock_guard lock(c.mutex);
    if (c.refused.insert(std::string(path)).second)
        Log::Errorf("Resources: refused the path '", path, "': it must stay inside the resources folder");
    return true;
}

}  // namespace

bool Resources::IsSafePath(std::string_view path) {
    return Normalize(path).has_value();
}

std::optional<fs::path> Resources::Resolve(std::string_view path,
                                           std::span<const std::string_view> extensions) {
    auto rel = Normalize(path);
    if (!rel || rel->empty()) return std::nullopt;
    fs::path root = Paths::resourcesRoot();
    std::vector<std::string> candidates;
    // "Level/English.txt" with ".txt" listed tries that name, then "Level/English.txt.txt". For
    // "v1.2" the ".2" is not in the list, so it is taken as part of the name.
    if (HasExtension(extensions, fs::path(*rel).extension().string())) candidates.push_back(*rel);
    for (auto ext : extensions) candidates.push_back(*rel + std::string(ext));

    std::error_code ec;
    // Exact spellings of all candidates go first, so a later extension spelled exactly beats an
    // earlier one that matches only by ignoring case.
    for (const auto& candidate : candidates) {
        fs::path p = root / candidate;
        if (fs::is_regular_file(p, ec)) return p;
    }
    for (const auto& candidate : candidates) {
        if (auto p = FindIgnoringCase(root, candidate); p && fs::is_regular_file(*p, ec)) return p;
    }
    return std::nullopt;
}

std::vector<std::string> Resources::ListAssets(std::string_view folder,
                                               std::span<const std::string_view> extensions) {
    auto rel = Normalize(folder);
    if (!rel) {
        RefuseUnsafe(folder);
        return {};
    }
    fs::path root = Paths::resourcesRoot();
    std::error_code ec;
    fs::path dir = root / *rel;
    if (!fs::is_directory(dir, ec)) {
        auto found = FindIgnoringCase(root, *rel);
        if (!found || !fs::is_directory(*found, ec)) {
            Log::Warningf("Resources: no folder '", folder, "'");
            return {};
        }
        // From here on the folder has its spelling on disk, and the listed paths inherit it.
        dir = *found;
    }

    // Resource path -> rank of the best extension seen for it.
    std::map<std::string, size_t> best;
    auto opts = fs::directory_options::skip_permission_denied;
    for (fs::recursive_directory_iterator it(dir, opts, ec), stop; !ec && it != stop; it.increment(ec)) {
        std::string fileName = it->path().filename().string();
        if (fileName.empty() || fileName.front() == '.') {
            // Hidden files include our own half-written temporaries.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        std::string ext = Lower(it->path().extension().string());
        auto rank = std::find(extensions.begin(), extensions.end(), ext);
        if (rank == extensions.end()) continue;
        // With the root cut off and the extension removed, <root>/UI/button.png becomes
        // "UI/button"; button.svg beside it gives the same key, so the pair is listed once.
        fs::path relFile = it->path().lexically_relative(root);
        std::string key = relFile.replace_extension().generic_string();
        size_t r = static_cast<size_t>(rank - extensions.begin());
        auto [pos, inserted] = best.emplace(key, r);
        if (!inserted) pos->second = std::min(pos->second, r);
    }

    std::vector<std::string> paths;
    for (auto& [path, rank] : best) paths.push_back(path);
    // The map is ordered by whole path; this puts the file name first, so "B/a" comes before
    // "A/b".
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        std::string na = fs::path(a).filename().string(), nb = fs::path(b).filename().string();
        return na != nb ? na < nb : a < b;
    });
    return paths;
}

std::shared_ptr<void> Resources::LoadUntyped(std::type_index type, std::string_view path,
                                             std::span<const std::string_view> extensions, Loader loader) {
    auto rel = Normalize(path);
    if (!rel) {
        RefuseUnsafe(path);
        return nullptr;
    }
    auto& c = TheCache();
    std::lock_guard lock(c.mutex);
    std::string typeKey = std::string(type.name()) + '\n';
    std::string requestKey = typeKey + *rel;

    if (auto alias = c.byRequest.find(requestKey); alias != c.byRequest.end()) {
        if (auto hit = c.byFile.find(alias->second); hit != c.byFile.end()) return hit->second;
    }
    // A path that failed once stays failed until ClearCache, even if the file appears meanwhile.
    if (c.missing.count(requestKey)) return nullptr;

    auto file = Resolve(*rel, extensions);
    if (!file) {
        c.missing.insert(requestKey);
        Log::Warningf("Resources: nothing at '", path, "' (tried ", Tried(extensions), ")");
        return nullptr;
    }
    std::string fileKey = typeKey + file->lexically_normal().string();
    // Another spelling may have loaded this file already: after "UI/a", a request for "UI/a.png"
    // can end here and is only recorded as a second name for it.
    if (auto hit = c.byFile.find(fileKey); hit != c.byFile.end()) {
        c.byRequest[requestKey] = fileKey;
        return hit->second;
    }
    // Runs with the lock held, so a second thread asking for the same file waits and then finds it
    // in the cache. The asset is stored only after the loader returns.
    auto asset = loader(file->stem().string(), *file);
    if (!asset) {
        c.missing.insert(requestKey);
        Log::Warningf("Resources: could not load '", path, "' from ", file->filename().string());
        return nullptr;
    }
    c.byFile[fileKey] = asset;
    c.byRequest[requestKey] = fileKey;
    return asset;
}

void Resources::UnloadUnusedAssets() {
    auto& c = TheCache();
    std::lock_guard lock(c.mutex);
    // A count of 1 is the map's own reference. An asset held by another cached asset may survive
    // this pass and go in a later one, once its holder is gone.
    std::erase_if(c.byFile, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Resources::ClearCache() {
    auto& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.byFile.clear();
    c.byRequest.clear();
    c.missing.clear();
    c.refused.clear();
}

}  // namespace engine
