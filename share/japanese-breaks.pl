#!/usr/bin/perl
# SPDX-License-Identifier: GPL-3.0-or-later
# Prepares the Japanese manual page for groff, which breaks lines only at spaces: a break point
# (\:) goes between every two Japanese characters where a line may break, and a text line that ends in a
# Japanese character runs on into the next text line (\c) instead of taking the space that a line
# end makes. The source thus keeps each sentence on a line of its own.
# Usage: japanese-breaks.pl < PAGE > PAGE-FOR-GROFF
use strict;
use warnings;
binmode STDIN, ':utf8';
binmode STDOUT, ':utf8';
my $japanese = qr/[\x{3000}-\x{30ff}\x{4e00}-\x{9fff}\x{ff00}-\x{ffef}]/;
# No line starts with a closing mark or a long-vowel sign, and none ends with an opening one.
my $closing = qr/[\x{3001}\x{3002}\x{300d}\x{300f}\x{ff09}\x{30fc}\x{2026}\x{30fb}\x{ff1f}\x{ff01}\x{ff1a}\x{3041}\x{3043}\x{3045}\x{3047}\x{3049}\x{3063}\x{3083}\x{3085}\x{3087}\x{30a1}\x{30a3}\x{30a5}\x{30a7}\x{30a9}\x{30c3}\x{30e3}\x{30e5}\x{30e7}]/;
my $opening = qr/[\x{300c}\x{300e}\x{ff08}]/;
my @lines = <STDIN>;
my $example = 0;
for my $i (0 .. $#lines) {
  $example = 1 if $lines[$i] =~ /^\.EX/;
  $example = 0 if $lines[$i] =~ /^\.EE/;
  next if $example || $lines[$i] =~ /^[.']/;
  $lines[$i] =~ s/((?!$opening)$japanese)(?=(?!$closing)$japanese)/$1\\:/g;
  $lines[$i] =~ s/\n\z/\\c\n/
    if $lines[$i] =~ /$japanese\n\z/ && $i < $#lines && $lines[$i + 1] !~ /^[.']/;
}
print @lines;
