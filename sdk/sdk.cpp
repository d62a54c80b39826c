// The outside-service stand-ins arrive with the ads and analytics work.
