#include "ratings/rating.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/ascii_case.h"

namespace picsort::ratings {

namespace {

constexpr std::array<std::string_view, 6> kLabelTexts = {"", "Red", "Yellow", "Green", "Blue", "Purple"};

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

constexpr std::string_view kAtLeast = "stars>=";
constexpr std::string_view kLabelPrefix = "label:";

}  // namespace

std::string_view labelText(ColourLabel label) { return kLabelTexts[static_cast<std::size_t>(label)]; }

ColourLabel labelFromText(std::string_view text) {
  text = trimmed(text);
  for (std::size_t i = 1; i < kLabelTexts.size(); ++i) {
    if (platform::equalIgnoringAsciiCase(text, kLabelTexts[i])) return static_cast<ColourLabel>(i);
  }
  return ColourLabel::None;
}

int starsFromText(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
  const double rounded = std::round(value);
  if (rounded < 0) return kRejected;
  return rounded > kMaxStars ? kMaxStars : static_cast<int>(rounded);
}

Rating RatingChange::appliedTo(Rating rating) const {
  if (stars) rating.stars = *stars;
  if (label) rating.label = *label;
  return rating;
}

bool RatingFilter::accepts(const Rating& rating) const {
  switch (kind) {
    case Kind::All:
      return true;
    case Kind::AtLeast:
      return rating.stars >= stars;
    case Kind::Label:
      return rating.label == label;
    case Kind::Unrated:
      return rating.stars == 0;
    case Kind::HideRejects:
      return rating.stars != kRejected;
  }
  return true;
}

std::string RatingFilter::toText() const {
  switch (kind) {
    case Kind::All:
      return "all";
    case Kind::AtLeast:
      return std::string(kAtLeast) + std::to_string(stars);
    case Kind::Label:
      return std::string(kLabelPrefix) + std::string(labelText(label));
    case Kind::Unrated:
      return "unrated";
    case Kind::HideRejects:
      return "norejects";
  }
  return "all";
}

RatingFilter RatingFilter::fromText(std::string_view text) {
  RatingFilter filter;
  if (text == "unrated") {
    filter.kind = Kind::Unrated;
  } else if (text == "norejects") {
    filter.kind = Kind::HideRejects;
  } else if (text.starts_with(kAtLeast)) {
    text.remove_prefix(kAtLeast.size());
    int stars = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stars);
    if (error == std::errc() && end == text.data() + text.size() && stars >= 1 && stars <= kMaxStars) {
      filter.kind = Kind::AtLeast;
      filter.stars = stars;
    }
  } else if (text.starts_with(kLabelPrefix)) {
    if (const ColourLabel label = labelFromText(text.substr(kLabelPrefix.size())); label != ColourLabel::None) {
      filter.kind = Kind::Label;
      filter.label = label;
    }
  }
  return filter;
}

}  // namespace picsort::ratings
