#include "services/achievements/OfflineAchievements.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

#include "app/saves/SaveWriter.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"

namespace {
// Whether this process has queued a write of the file.
bool writesQueued = false;

// Far beyond 45 records; a bigger file is not ours.
constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

std::string ReadFile(const std::string& path) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) throw std::runtime_error("cannot read " + path + ": " + ec.message());
    if (size > kMaxFileBytes) throw std::runtime_error("file too large: " + std::to_string(size) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int32_t ToInt(const pugi::xml_node& n) { return static_cast<int32_t>(std::strtol(n.child_value(), nullptr, 10)); }

}  // namespace

std::string OfflineAchievements::ToXml(const AchievementsData& data) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node list = doc.append_child("AchievementsData").append_child("achievementList");
    for (const Achievement& record : data.achievementList) {
        pugi::xml_node a = list.append_child("Achievement");
        pugi::xml_node id = a.append_child("achievementID");
        id.append_child("id").text() = record.achievementID.Id().c_str();
        id.append_child("name").text() = record.achievementID.Name().c_str();
        id.append_child("maxValue").text() = record.achievementID.MaxValue();
        a.append_child("isUnlocked").text() = record.isUnlocked ? "true" : "false";
        a.append_child("currentValue").text() = record.currentValue;
        a.append_child("progress").text() = record.progress;
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

AchievementsData OfflineAchievements::FromXml(const std::string& xml) {
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) throw std::runtime_error(std::string("malformed XML: ") + r.description());
    pugi::xml_node root = doc.child("AchievementsData");
    if (!root) throw std::runtime_error("no AchievementsData element");
    AchievementsData data;
    for (pugi::xml_node a : root.child("achievementList").children("Achievement")) {
        Achievement record;
        pugi::xml_node id = a.child("achievementID");
        record.achievementID.id_ = id.child_value("id");
        record.achievementID.name_ = id.child_value("name");
        record.achievementID.maxValue_ = ToInt(id.child("maxValue"));
        if (record.achievementID.id_.empty()) throw std::runtime_error("an achievement without an id");
        record.isUnlocked = std::string(a.child_value("isUnlocked")) == "true";
        record.currentValue = ToInt(a.child("currentValue"));
        record.progress = std::strtod(a.child_value("progress"), nullptr);
        data.achievementList.push_back(std::move(record));
    }
    return data;
}

void OfflineAchievements::Init() {
    path_ = engine::Paths::InFolder(engine::Paths::UserDir(), FILE_NAME);
    if (path_.empty()) return;  // no per-user folder: nothing is kept
    // A write still queued by an earlier start lands before the read; a
    // first start does not wait behind the other saves queued (a duty's
    // autosave when the first achievement of a game moves).
    if (writesQueued) SaveWriter::Wait();
    std::error_code ec;
    if (std::filesystem::exists(path_, ec)) {
        try {
            Load();
        } catch (const std::exception& e) {
            engine::Log::Warning("Cannot load file " + path_);
            engine::Log::Warning(e.what());
            data_.reset();
        }
    }
    if (!data_) data_.emplace();
    if (data_->achievementList.empty()) Save();
}

void OfflineAchievements::Load() {
    engine::Log::Info("Loading PlayerProfile from: " + path_);
    AchievementsData read = FromXml(ReadFile(path_));
    // Only a whole file with records replaces the registered ones; an empty
    // list keeps them, and Init writes them out again.
    if (!read.achievementList.empty()) ReplaceAllAchievements(read.achievementList);
    data_ = std::move(read);
}

void OfflineAchievements::Save() {
    if (path_.empty()) return;
    if (!data_) data_.emplace();
    data_->achievementList = GetAllAchievements();
    // Written by the save writer's worker, in the order of the changes, each
    // time beside and moved over (a failed write never leaves half a file):
    // counters move many times a duty, and a file write in the frame would
    // stall it. The text is made there, from a copy of this state.
    SaveWriter::Queue({SaveWriter::File{path_, {}, "the achievements", true, [data = *data_] { return ToXml(data); }}});
    writesQueued = true;
}

Achievement& OfflineAchievements::Record(const AchievementID& id) {
    if (!HasAchievement(id.Id())) AddAchievements({id});
    return GetAchievement(id.Id());
}

void OfflineAchievements::Unlock(const AchievementID& id) {
    Achievement& record = Record(id);
    if (record.isUnlocked) return;
    record.Unlock();
    Save();
}

void OfflineAchievements::IncrementBy(const AchievementID& id, int32_t value) {
    Achievement& record = Record(id);
    if (record.isUnlocked) return;
    record.IncrementBy(value);
    Save();
}

bool OfflineAchievements::IsUnlocked(const std::string& id) {
    return HasAchievement(id) && GetAchievement(id).isUnlocked;
}
