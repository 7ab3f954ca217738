// A picture's rating as photo tools keep it in XMP: stars 0 to 5, a reject
// (stored as rating -1, as Lightroom does) and one of five colour labels
// (xmp:Label text). The list filter that chooses entries by them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace picsort::ratings {

// The rating value of a rejected picture.
inline constexpr int kRejected = -1;
inline constexpr int kMaxStars = 5;

enum class ColourLabel { None, Red, Yellow, Green, Blue, Purple };

struct Rating {
  int stars = 0;  // kRejected, 0 (unrated) … kMaxStars
  ColourLabel label = ColourLabel::None;
  bool operator==(const Rating&) const = default;
};

// The xmp:Label text of `label` ("Red" …); empty for None.
std::string_view labelText(ColourLabel label);
// The label an xmp:Label text names (ASCII letter case ignored); None for any other text.
ColourLabel labelFromText(std::string_view text);
// The stars an xmp:Rating text gives: a number rounded to the nearest whole,
// below 0 a reject, above 5 five stars; 0 when it is no number.
int starsFromText(std::string_view text);

// One change a key makes: the stars, the label, or both.
struct RatingChange {
  std::optional<int> stars;
  std::optional<ColourLabel> label;
  // `rating` with this change made.
  Rating appliedTo(Rating rating) const;
};

// Which entries the file list shows.
struct RatingFilter {
  enum class Kind { All, AtLeast, Label, Unrated, HideRejects };
  Kind kind = Kind::All;
  int stars = 1;                          // AtLeast: the fewest stars shown (1 … 5); 1 shows the picks
  ColourLabel label = ColourLabel::None;  // Label: the label shown
  bool operator==(const RatingFilter&) const = default;

  bool accepts(const Rating& rating) const;
  // The stored form of picsort.ini: "all", "stars>=N", "label:Red", "unrated", "norejects".
  std::string toText() const;
  // The filter a stored form names; All for a text it does not know.
  static RatingFilter fromText(std::string_view text);
};

}  // namespace picsort::ratings
